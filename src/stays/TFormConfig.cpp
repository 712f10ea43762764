/*
 * Lets the operator view and change the charge and printing settings held in ChargeSettings. The
 * constructor reads the stored settings once. It builds four radio groups whose button ids are
 * their item positions, and checks the stored output mode and receipt width; the period and
 * tolerance groups are shown disabled at their first choice. The printer combo lists the installed
 * printers plus two fixed choices, and also takes a typed name. Salvar saves the checked ids and
 * the printer text, and closes with accept only if the save did not throw.
 */
#include "TFormConfig.h"

#include "Cobranca.h"
#include "data/ModuleConnection.h"
#include "platform/db/DbError.h"
#include "ui/common/FormParts.h"
#include "ui/common/MessageBoxes.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace stays {

namespace {
// These two come after the installed printers in the list; kVisualizar is also what shows when no
// printer name is stored.
const QString kNaoImprimir = QStringLiteral("Nao Imprimir");
const QString kVisualizar = QStringLiteral("Visualizar");
} // namespace

// A function-local static, so a test can assign its own list before the form is built; the default
// asks Qt for the printer names on every call.
std::function<QStringList()> &TFormConfig::installedPrinters()
{
    static std::function<QStringList()> list = [] { return QPrinterInfo::availablePrinterNames(); };
    return list;
}

// Each radio's id in the group is its position in items, so checkedId() reads back directly as the
// stored setting. The first button starts checked, which needs at least one item and keeps
// checkedId() from being -1.
QGroupBox *TFormConfig::radioGroup(const QString &name, const QString &caption, const QStringList &items,
                                   QButtonGroup *&buttons)
{
    auto *box = new QGroupBox(caption, body());
    box->setObjectName(name);
    box->setAccessibleName(caption);
    buttons = new QButtonGroup(box);
    auto *layout = new QVBoxLayout(box);
    for (int i = 0; i < items.size(); ++i) {
        auto *radio = new QRadioButton(items[i], box);
        radio->setAccessibleName(items[i]);
        buttons->addButton(radio, i);
        layout->addWidget(radio);
    }
    buttons->button(0)->setChecked(true);
    return box;
}

TFormConfig::TFormConfig(QWidget *parent)
    : Tela(QStringLiteral("Configuracoes"), QStringLiteral("Configuracoes"), parent)
{
    setObjectName(QStringLiteral("FormConfig"));
    // Read before any widget is filled; a DbError here leaves the constructor, so no dialog comes
    // up.
    const ChargeSettings settings = ReadChargeSettings(data::dataModule());

    Label2 = new QLabel(QStringLiteral("Modo hotel/pousada com cobranca por diaria (24h)."), body());
    Label2->setObjectName(QStringLiteral("Label2"));

    RadioGroup1 = radioGroup(QStringLiteral("RadioGroup1"), QStringLiteral("Periodo minimo"),
                             {QStringLiteral("Diaria (24h)")}, m_periodo);
    RadioGroup1->setEnabled(false);
    RadioGroup2 = radioGroup(QStringLiteral("RadioGroup2"), QStringLiteral("Saida do relatorio"),
                             {kVisualizar, QStringLiteral("Impressora")}, m_saida);
    // The stored opcao is a button id: 0 selects Visualizar, 1 selects Impressora.
    m_saida->button(settings.opcao)->setChecked(true);
    RadioGroup3 = radioGroup(QStringLiteral("RadioGroup3"), QStringLiteral("Tipo de cupom"),
                             {QStringLiteral("58 mm"), QStringLiteral("80 mm")}, m_cupom);
    // The stored tipo is a button id: 0 selects 58 mm, 1 selects 80 mm.
    m_cupom->button(settings.tipo)->setChecked(true);
    // No charge depends on a tolerance: the choice is shown fixed at none.
    RadioGroup4 = radioGroup(QStringLiteral("RadioGroup4"), QStringLiteral("Tolerancia"),
                             {QStringLiteral("00 Minuto"), QStringLiteral("15 Minutos"), QStringLiteral("30 Minutos")},
                             m_tolerancia);
    RadioGroup4->setEnabled(false);

    Label3 = new QLabel(QStringLiteral("Impressora do cupom"), body());
    Label3->setObjectName(QStringLiteral("Label3"));
    ComboBox1 = new QComboBox(body());
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setAccessibleName(Label3->text());
    // Editable with NoInsert: a typed printer name becomes currentText without being added to the
    // list, and the length cap keeps it within what is stored.
    ComboBox1->setEditable(true);
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ComboBox1->lineEdit()->setMaxLength(kImpressoraMaxLength);
    ComboBox1->addItems(installedPrinters()() << kNaoImprimir << kVisualizar);
    ComboBox1->setCurrentText(settings.impressora.isEmpty() ? kVisualizar : settings.impressora);
    Label3->setBuddy(ComboBox1);

    BitBtn3 = ui::namedButton(body(), QStringLiteral("BitBtn3"), QStringLiteral("Salvar"));
    BitBtn1 = ui::namedButton(body(), QStringLiteral("BitBtn1"), QStringLiteral("Voltar"));
    // Turned off so that Enter in the combo or elsewhere does not press Salvar or Voltar.
    BitBtn3->setAutoDefault(false);
    BitBtn1->setAutoDefault(false);
    connect(BitBtn3, &QPushButton::clicked, this, &TFormConfig::BitBtn3Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormConfig::BitBtn1Click);

    auto *groups = new QHBoxLayout;
    for (QGroupBox *g : {RadioGroup1, RadioGroup2, RadioGroup3, RadioGroup4})
        groups->addWidget(g, 0, Qt::AlignTop);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn3);
    buttons->addWidget(BitBtn1);
    auto *layout = new QVBoxLayout(body());
    layout->setContentsMargins(16, 16, 16, 12);
    layout->addWidget(Label2);
    layout->addLayout(groups);
    layout->addWidget(Label3);
    layout->addWidget(ComboBox1);
    layout->addSpacing(12);
    layout->addLayout(buttons);
}

void TFormConfig::BitBtn3Click()
{
    ChargeSettings s;
    s.opcao = m_saida->checkedId();
    s.tipo = m_cupom->checkedId();
    s.impressora = ComboBox1->currentText();
    // On a failed save the message is shown and the dialog stays open with the choices as they
    // were.
    try {
        SaveChargeSettings(data::dataModule(), s);
    } catch (const db::DbError &e) {
        ui::showMessage(this, QStringLiteral("Erro ao gravar configuracao: ") + e.operatorMessage());
        return;
    }
    accept();
}

void TFormConfig::BitBtn1Click() { reject(); }

} // namespace stays
