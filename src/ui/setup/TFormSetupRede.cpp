/*
 * Builds the network setup dialog that records whether this computer is the server or a terminal
 * and, for a terminal, which IPv4 address the server has. The constructor loads any saved setting
 * and then applies the mode; every click on a radio button applies it again. applyMode swaps the
 * address box between the fixed loopback address for a server and the terminal address kept in
 * FTerminalIP, so switching back and forth does not lose what was typed. A key filter keeps the
 * box to digits and dots. On save, validateInput checks and normalises the address, then
 * btnSaveClick writes the settings, shows m_savedText and accepts.
 */
#include "TFormSetupRede.h"
#include "ui/common/FormParts.h"

#include "data/NetworkSettings.h"
#include "ui/common/Appearance.h"
#include "ui/common/Biblioteca.h"
#include "ui/common/MessageBoxes.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ui {

namespace {
// Loopback address saved for a server and shown, disabled, while Servidor is selected. applyMode
// also reads it in the box as the sign that no terminal address is showing.
const QString kLocal = QStringLiteral("127.0.0.1");
}

// m_savedText starts as the message that the system will close to apply the setting, and
// setSavedText can replace it before exec.
TFormSetupRede::TFormSetupRede(const QString &home, QWidget *parent)
    : Tela(QStringLiteral("Configuração de rede"), QStringLiteral("CONFIGURACAO DE REDE"), parent,
           {.moldura = QStringLiteral("pnlContent"), .faixa = QStringLiteral("pnlHeader"),
            .titulo = QStringLiteral("lblHeader"), .fechar = {}, .corpo = QStringLiteral("pnlContent"), .margem = 3,
            .tituloCentrado = true}),
      m_home(home),
      m_savedText(QStringLiteral("Configuração de rede salva com sucesso.\nO sistema será encerrado para aplicar a nova "
                                 "configuração."))
{
    setObjectName(QStringLiteral("FormSetupRede"));
    setMinimumWidth(520);

    QFrame *pnlContent = body();
    auto *content = new QVBoxLayout(pnlContent);
    content->setContentsMargins(16, 8, 16, 12);

    lblDescription = new QLabel(QStringLiteral("Escolha como este computador será usado. Em um terminal, informe o "
                                               "endereço do computador servidor."),
                                pnlContent);
    lblDescription->setObjectName(QStringLiteral("lblDescription"));
    lblDescription->setWordWrap(true);
    content->addWidget(lblDescription);

    rgComputerType = new QGroupBox(QStringLiteral("Este computador é:"), pnlContent);
    rgComputerType->setObjectName(QStringLiteral("rgComputerType"));
    auto *choices = new QHBoxLayout(rgComputerType);
    rbTerminal = new QRadioButton(QStringLiteral("Terminal"), rgComputerType);
    // The object names carry index 0 and 1, matching the ids Terminal and Servidor the button
    // group gives the two radios.
    rbTerminal->setObjectName(QStringLiteral("rgComputerType0"));
    rbServidor = new QRadioButton(QStringLiteral("Servidor"), rgComputerType);
    rbServidor->setObjectName(QStringLiteral("rgComputerType1"));
    // The group ties each radio to a Mode id, which mode() reads back.
    m_choice = new QButtonGroup(this);
    m_choice->addButton(rbTerminal, Terminal);
    m_choice->addButton(rbServidor, Servidor);
    choices->addWidget(rbTerminal);
    choices->addWidget(rbServidor);
    content->addWidget(rgComputerType);

    lblServerIP = new QLabel(QStringLiteral("IPv4 do computador servidor"), pnlContent);
    lblServerIP->setObjectName(QStringLiteral("lblServerIP"));
    edtServerIP = new QLineEdit(pnlContent);
    edtServerIP->setObjectName(QStringLiteral("edtServerIP"));
    // Fifteen characters fit the longest dotted IPv4, 255.255.255.255.
    edtServerIP->setMaxLength(15);
    edtServerIP->setAccessibleName(lblServerIP->text());
    // Key presses in the box go through this dialog's eventFilter first.
    edtServerIP->installEventFilter(this);
    lblServerIP->setBuddy(edtServerIP);
    lblIPHint = new QLabel(pnlContent);
    lblIPHint->setObjectName(QStringLiteral("lblIPHint"));
    content->addWidget(lblServerIP);
    content->addWidget(edtServerIP);
    content->addWidget(lblIPHint);

    pnlModeInfo = new QFrame(pnlContent);
    pnlModeInfo->setObjectName(QStringLiteral("pnlModeInfo"));
    pnlModeInfo->setFrameShape(QFrame::StyledPanel);
    auto *info = new QVBoxLayout(pnlModeInfo);
    lblModeInfoTitle = new QLabel(pnlModeInfo);
    lblModeInfoTitle->setObjectName(QStringLiteral("lblModeInfoTitle"));
    QFont bold = lblModeInfoTitle->font();
    bold.setBold(true);
    lblModeInfoTitle->setFont(bold);
    lblModeInfo = new QLabel(pnlModeInfo);
    lblModeInfo->setObjectName(QStringLiteral("lblModeInfo"));
    lblModeInfo->setWordWrap(true);
    info->addWidget(lblModeInfoTitle);
    info->addWidget(lblModeInfo);
    content->addWidget(pnlModeInfo);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    btnCancel = ui::namedButton(pnlContent, QStringLiteral("btnCancel"), QStringLiteral("VOLTAR"));
    btnCancel->setAutoDefault(false);
    btnSave = ui::namedButton(pnlContent, QStringLiteral("btnSave"), QStringLiteral("SALVAR CONFIGURAÇÃO"));
    btnSave->setDefault(true);
    buttons->addWidget(btnCancel);
    buttons->addWidget(btnSave);
    content->addSpacing(8);
    content->addLayout(buttons);

    connect(btnSave, &QPushButton::clicked, this, &TFormSetupRede::btnSaveClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Only a click emits idClicked, so only then does applyMode run with fromClick set. setChecked
    // calls in code do not reach this slot.
    connect(m_choice, &QButtonGroup::idClicked, this, [this](int) { applyMode(true); });

    // The saved setting checks a radio first, and the following applyMode then reads that radio.
    loadCurrentSetting();
    applyMode(false);
}

TFormSetupRede::Mode TFormSetupRede::mode() const
{
    // Any id other than Servidor, including -1 when nothing is checked, counts as Terminal.
    return m_choice->checkedId() == Servidor ? Servidor : Terminal;
}

void TFormSetupRede::chooseTerminal()
{
    // setChecked emits no idClicked, so the mode is reapplied here by hand, without moving focus.
    rbTerminal->setChecked(true);
    applyMode(false);
}

void TFormSetupRede::loadCurrentSetting()
{
    // With no settings file the form opens as a server on loopback, the same default used when the
    // file cannot be read.
    const QString path = data::findNetworkSettingsFile(m_home);
    if (path.isEmpty()) {
        rbServidor->setChecked(true);
        edtServerIP->setText(kLocal);
        return;
    }
    QString error;
    const data::NetworkSettings s = data::readNetworkSettings(m_home, &error);
    if (!error.isEmpty()) {
        warning(this, QStringLiteral("Não foi possível ler a configuração de rede.\n\n") + error
                          + QStringLiteral("\n\nA configuração padrão de servidor será exibida."));
        rbServidor->setChecked(true);
        edtServerIP->setText(kLocal);
        return;
    }
    // A terminal's stored address is also kept in FTerminalIP, so switching to Servidor and back
    // restores it.
    edtServerIP->setText(s.serverAddress);
    if (s.serverComputer) {
        rbServidor->setChecked(true);
    } else {
        rbTerminal->setChecked(true);
        FTerminalIP = s.serverAddress;
    }
}

void TFormSetupRede::applyMode(bool fromClick)
{
    // Example: a file saved as server shows 127.0.0.1. Clicking Terminal finds loopback in the box
    // and puts FTerminalIP there, which is empty when no terminal address was ever loaded or
    // typed, so the operator starts from a blank box.
    if (mode() == Terminal) {
        if (edtServerIP->text().trimmed().compare(kLocal, Qt::CaseInsensitive) == 0)
            edtServerIP->setText(FTerminalIP);
        lblModeInfoTitle->setText(QStringLiteral("Computador terminal"));
        lblModeInfo->setText(QStringLiteral("Informe o IPv4 do computador servidor na rede local. O servidor deve "
                                            "estar ligado e acessível por este terminal."));
        lblIPHint->setText(QStringLiteral("Exemplo: 192.168.1.10"));
        lblServerIP->setEnabled(true);
        edtServerIP->setEnabled(true);
        // Focus moves only on a real click in a visible dialog; the constructor and chooseTerminal
        // leave it alone.
        if (fromClick && isVisible()) {
            edtServerIP->setFocus();
            edtServerIP->selectAll();
        }
    } else {
        // Before loopback is forced, any other text in the box is kept trimmed in FTerminalIP, so
        // a typed address survives a trip to Servidor and back.
        if (edtServerIP->text() != kLocal)
            FTerminalIP = edtServerIP->text().trimmed();
        edtServerIP->setText(kLocal);
        lblModeInfoTitle->setText(QStringLiteral("Computador servidor"));
        lblModeInfo->setText(QStringLiteral("O endereço local será usado automaticamente. Verifique se o Firebird "
                                            "está instalado e se a porta TCP 3050 está liberada no Firewall do Windows."));
        lblIPHint->setText(QStringLiteral("Endereço local definido automaticamente."));
        lblServerIP->setEnabled(false);
        edtServerIP->setEnabled(false);
    }
}

void TFormSetupRede::FormShow()
{
    setBackgroundColour(pnlModeInfo, appearance().CorFundo);
    // Focus goes to the address when it is editable, as in Terminal mode, and to Save otherwise.
    if (edtServerIP->isEnabled()) {
        edtServerIP->setFocus();
        edtServerIP->selectAll();
    } else {
        btnSave->setFocus();
    }
}

bool TFormSetupRede::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edtServerIP && event->type() == QEvent::KeyPress) {
        const QString text = static_cast<QKeyEvent *>(event)->text();
        // Digits and "." only; control keys (backspace, arrows) pass.
        if (!text.isEmpty() && text[0].isPrint()) {
            // Every character must be an ASCII digit or a dot, or the whole key is swallowed by
            // returning true. Typing a is dropped, 7 and . pass, and digits from other scripts
            // fail the below-128 test. Pasted text does not go through this check, so
            // validateInput still checks the address on save.
            for (const QChar c : text)
                if (!(c.isDigit() && c.unicode() < 128) && c != u'.')
                    return true;
        }
    }
    // Every other event, and every other watched object, goes on to the base filter.
    return Tela::eventFilter(watched, event);
}

// selectAll is false for an empty box, where there is nothing to select.
void TFormSetupRede::refuse(const QString &text, bool selectAll)
{
    warning(this, text);
    edtServerIP->setFocus();
    if (selectAll)
        edtServerIP->selectAll();
}

bool TFormSetupRede::validateInput(QString &address, bool &server)
{
    // A server always saves loopback, whatever the disabled box holds.
    if (mode() == Servidor) {
        address = kLocal;
        server = true;
        return true;
    }
    if (edtServerIP->text().trimmed().isEmpty()) {
        refuse(QStringLiteral("Informe o endereço IPv4 do computador servidor."), false);
        return false;
    }
    // An empty optional means the text is not a valid IPv4. Otherwise the normalised form is
    // written back to the box below.
    const auto normalised = data::checkedServerAddress(edtServerIP->text());
    if (!normalised) {
        refuse(QStringLiteral("O endereço informado não é um IPv4 válido.\nUse quatro números entre 0 e 255, por "
                              "exemplo: 192.168.1.10."),
               true);
        return false;
    }
    if (normalised->startsWith(QLatin1String("127.")) || *normalised == QLatin1String("0.0.0.0")
        || *normalised == QLatin1String("255.255.255.255")) {
        refuse(QStringLiteral("Esse endereço aponta para o próprio terminal.\nInforme o IPv4 do computador servidor "
                              "na rede local."),
               true);
        return false;
    }
    // Only after every check passes are the box, FTerminalIP and the out parameters set, so a
    // refused address changes none of them.
    edtServerIP->setText(*normalised);
    FTerminalIP = *normalised;
    address = *normalised;
    server = false;
    return true;
}

void TFormSetupRede::btnSaveClick()
{
    QString address;
    bool server = false;
    if (!validateInput(address, server))
        return;
    // A non-empty string from the writer is its error. It is shown as critical, and the dialog
    // stays open for another save.
    const QString error = data::writeNetworkSettings(m_home, {address, server});
    if (!error.isEmpty()) {
        critical(this, QStringLiteral("Não foi possível salvar a configuração de rede.\n\n") + error);
        return;
    }
    information(this, m_savedText);
    accept();
}

} // namespace ui
