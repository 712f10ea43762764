/*
 * Runs the appearance dialog, where the operator picks one system colour and a ribbon accent and
 * sees them at once on the dialog and on a small preview screen. The colour comes from one of ten
 * preset swatches or from a colour chooser. The constructor builds a palette column and a preview
 * column, reads the stored values through LerCores, and only then connects the accent combo. Every
 * colour choice goes through selecionarCor into FCorSelecionada and then pintarPreview, while
 * FAlterado tracks unsaved edits and enables or disables Save. Saving writes through SalvarCores,
 * copies the same values into appearance() and accepts; every other way out passes through done,
 * which asks before discarding changes.
 */
#include "TFormConfCor.h"

#include "Cores.h"

#include "data/ModuleConnection.h"
#include "ui/common/Appearance.h"
#include "ui/common/Arredondador.h"
#include "ui/common/Biblioteca.h"
#include "ui/common/FormParts.h"
#include "ui/common/MessageBoxes.h"

#include <QColor>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ui {

namespace {

constexpr int kCorTitulos = 3419691; // RGB(43,46,52)
constexpr int kCorDicas = 7037534;   // RGB(94,98,107)

// Swaps the module's DbError for one with a fixed operator message. It runs in the constructor's
// initializer list, so the dialog is never built without a connection.
db::Connection &sharedConnection()
{
    try {
        return data::moduleConnection();
    } catch (const db::DbError &) {
        throw db::DbError(QStringLiteral("A conexão principal do sistema não está disponível."));
    }
}

QFrame *panel(QWidget *parent, const char *name)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(QString::fromLatin1(name));
    // The frame fills its own background instead of showing its parent's, so each panel can take
    // its own tone in pintarPreview.
    frame->setAutoFillBackground(true);
    return frame;
}

void setTextColour(QLabel *label, int cor)
{
    // Sets WindowText on a copy of the label's palette and assigns it back, so only this label's
    // text colour changes.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, toQColor(cor));
    label->setPalette(palette);
}

} // namespace

const TFormConfCor::Tema TFormConfCor::kTemas[10] = {
    {"Azul Petróleo", 9726208},    {"Verde Esmeralda", 8951296}, {"Verde Floresta", 3308846},
    {"Roxo Moderno", 12008039},    {"Laranja Queimado", 27887},  {"Vermelho Vinho", 1842359},
    {"Cinza Grafite", 5195575},    {"Azul Ardósia", 15042590},   {"Índigo", 11882815},
    {"Azul Royal", 16736809},
};

// Any tag outside 0..9, such as -1 or 10, gets kCorPadrao rather than reading past the ten-entry
// table.
int TFormConfCor::corDoTema(int tag) { return tag >= 0 && tag < 10 ? kTemas[tag].cor : kCorPadrao; }

QString TFormConfCor::textoDaCor(int cor)
{
    const QColor c = toQColor(cor);
    // The hex part is padded to 8 uppercase digits, so 255 gives "$000000FF". The RGB part comes
    // from toQColor, the same conversion the swatches and preview use.
    return QStringLiteral("$%1  •  RGB(%2, %3, %4)")
        .arg(QString::number(cor, 16).toUpper().rightJustified(8, u'0'))
        .arg(c.red())
        .arg(c.green())
        .arg(c.blue());
}

TFormConfCor::TFormConfCor(QWidget *parent)
    : Tela(QStringLiteral("Aparência do Sistema"), QStringLiteral("Aparência do Sistema"), parent,
           {.faixa = QStringLiteral("pnlHeader"), .titulo = QStringLiteral("lblTitulo"),
            .fechar = QStringLiteral("btnFechar"), .corpo = QStringLiteral("pnlBody")}),
      m_connection(sharedConnection())
{
    setObjectName(QStringLiteral("FormConfCor"));
    resize(820, 520);

    // Palette column: the swatches, the other colour and the accent.
    pnlPaleta = panel(body(), "pnlPaleta");
    auto *paleta = new QVBoxLayout(pnlPaleta);
    auto *tituloPaleta = new QLabel(QStringLiteral("Cor do sistema"), pnlPaleta);
    auto *dicaPaleta = new QLabel(QStringLiteral("Escolha uma das cores prontas ou outra cor."), pnlPaleta);
    // Every label in m_titulos and m_dicas is recoloured by pintarPreview on each repaint, so a
    // new title or hint label must be added to one of these lists to follow that scheme.
    m_titulos << tituloPaleta;
    m_dicas << dicaPaleta;
    paleta->addWidget(tituloPaleta);
    paleta->addWidget(dicaPaleta);
    auto *grade = new QGridLayout;
    for (int tag = 0; tag < 10; ++tag) {
        const QString nome = QString::fromUtf8(kTemas[tag].nome);
        auto *swatch = namedButton(pnlPaleta, QStringLiteral("Tema%1").arg(tag), nome);
        // The tag property stores the swatch's index into kTemas.
        swatch->setProperty("tag", tag);
        swatch->setAutoDefault(false);
        swatch->setMinimumHeight(34);
        const QColor cor = toQColor(kTemas[tag].cor);
        swatch->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border-radius: 6px; }")
                                  .arg(cor.name()));
        // The tag is captured by value, so each swatch keeps its own index after the loop ends.
        connect(swatch, &QPushButton::clicked, this, [this, tag] { TemaClick(tag); });
        // Ten tags fill five rows of two columns. For example, tag 7 goes to row 3 (7 / 2), column
        // 1 (7 % 2).
        grade->addWidget(swatch, tag / 2, tag % 2);
        m_swatches << swatch;
    }
    paleta->addLayout(grade);
    btnCorPersonalizada = namedButton(pnlPaleta, QStringLiteral("btnCorPersonalizada"), QStringLiteral("Escolher outra cor..."));
    // All buttons here have autoDefault off, so Enter does not press whichever button has focus.
    btnCorPersonalizada->setAutoDefault(false);
    paleta->addWidget(btnCorPersonalizada);
    auto *lblMenu = new QLabel(QStringLiteral("Destaque do menu"), pnlPaleta);
    m_titulos << lblMenu;
    cbMenu = new QComboBox(pnlPaleta);
    cbMenu->setObjectName(QStringLiteral("cbMenu"));
    cbMenu->addItems({QStringLiteral("Azul"), QStringLiteral("Verde"), QStringLiteral("Laranja"), QStringLiteral("Roxo"),
                      QStringLiteral("Amarelo")});
    // The combo takes the label's text as its accessible name, and setBuddy lets the label's
    // mnemonic move focus to it.
    cbMenu->setAccessibleName(lblMenu->text());
    lblMenu->setBuddy(cbMenu);
    paleta->addWidget(lblMenu);
    paleta->addWidget(cbMenu);
    paleta->addStretch();

    pnlEspaco = panel(body(), "pnlEspaco");
    // The 10-pixel spacer between the columns is painted with the light tone like the panels on
    // either side of it.
    pnlEspaco->setFixedWidth(10);

    // Preview column: a small screen in the chosen colours.
    pnlVisualizacao = panel(body(), "pnlVisualizacao");
    auto *visualizacao = new QVBoxLayout(pnlVisualizacao);
    auto *tituloPreview = new QLabel(QStringLiteral("Pré-visualização"), pnlVisualizacao);
    m_titulos << tituloPreview;
    visualizacao->addWidget(tituloPreview);
    pnlPreviewHeader = panel(pnlVisualizacao, "pnlPreviewHeader");
    auto *header = new QHBoxLayout(pnlPreviewHeader);
    header->addWidget(ui::titleLabel(pnlPreviewHeader, QStringLiteral("lblPreviewTitulo"), QStringLiteral("Minha tela"), 10));
    pnlPreviewBody = panel(pnlVisualizacao, "pnlPreviewBody");
    auto *previewBody = new QVBoxLayout(pnlPreviewBody);
    pnlPreviewCard = panel(pnlPreviewBody, "pnlPreviewCard");
    auto *card = new QVBoxLayout(pnlPreviewCard);
    auto *lblCard = new QLabel(QStringLiteral("Conteúdo principal"), pnlPreviewCard);
    m_titulos << lblCard;
    card->addWidget(lblCard);
    card->addStretch();
    pnlPreviewButton = panel(pnlPreviewBody, "pnlPreviewButton");
    pnlPreviewButton->setFixedHeight(36);
    auto *button = new QHBoxLayout(pnlPreviewButton);
    button->addWidget(ui::titleLabel(pnlPreviewButton, QStringLiteral("lblPreviewBotao"), QStringLiteral("Ação principal"), 10),
                      0, Qt::AlignCenter);
    // The card takes the spare height (stretch 1) and the button keeps its fixed 36 pixels.
    previewBody->addWidget(pnlPreviewCard, 1);
    previewBody->addWidget(pnlPreviewButton);
    visualizacao->addWidget(pnlPreviewHeader);
    visualizacao->addWidget(pnlPreviewBody, 1);
    lblCorValor = new QLabel(pnlVisualizacao);
    lblCorValor->setObjectName(QStringLiteral("lblCorValor"));
    m_dicas << lblCorValor;
    visualizacao->addWidget(lblCorValor);

    btnCancelar = namedButton(body(), QStringLiteral("btnCancelar"), QStringLiteral("Cancelar"));
    btnSalvar = namedButton(body(), QStringLiteral("btnSalvar"), QStringLiteral("Aplicar e salvar"));
    for (QPushButton *b : {btnCancelar, btnSalvar})
        b->setAutoDefault(false);

    auto *colunas = new QHBoxLayout;
    colunas->setSpacing(0);
    // Both columns have stretch 1, so they share the width equally around the fixed spacer.
    colunas->addWidget(pnlPaleta, 1);
    colunas->addWidget(pnlEspaco);
    colunas->addWidget(pnlVisualizacao, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnCancelar);
    botoes->addWidget(btnSalvar);
    auto *layout = new QVBoxLayout(body());
    layout->setContentsMargins(10, 10, 10, 10);
    layout->addLayout(colunas, 1);
    layout->addLayout(botoes);

    connect(btnCorPersonalizada, &QPushButton::clicked, this, &TFormConfCor::btnCorPersonalizadaClick);
    connect(btnSalvar, &QPushButton::clicked, this, &TFormConfCor::btnSalvarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TFormConfCor::btnCancelarClick);

    // FormCreate: the stored values, nothing changed yet.
    const CoresSalvas cores = LerCores(m_connection);
    FCorSelecionada = cores.cor;
    cbMenu->setCurrentIndex(cores.destaque);
    connect(cbMenu, &QComboBox::currentIndexChanged, this, &TFormConfCor::cbMenuChange);
    // With FAlterado false, the pintarPreview call below leaves "Aplicar e salvar" disabled until
    // the operator changes something.
    FAlterado = false;
    pintarPreview();
}

// Repaints on show, so the colours applied in the constructor are applied again once the window is
// visible.
void TFormConfCor::FormShow() { pintarPreview(); }

void TFormConfCor::TemaClick(int tag) { selecionarCor(corDoTema(tag)); }

void TFormConfCor::btnCorPersonalizadaClick()
{
    // chooseColour starts from the current colour. An empty result, meaning the chooser was
    // cancelled, leaves the selection and FAlterado unchanged.
    if (const auto cor = chooseColour(this, toQColor(FCorSelecionada)))
        selecionarCor(toColourNumber(*cor));
}

void TFormConfCor::selecionarCor(int cor)
{
    // Keeps only the low 24 bits, so 0x01FF0000 is stored as 0xFF0000. Any high byte from a preset
    // or the chooser is dropped.
    FCorSelecionada = cor & 0xFFFFFF;
    FAlterado = true;
    pintarPreview();
}

void TFormConfCor::cbMenuChange()
{
    // The accent is not shown in the preview, so this only marks the change and enables Save
    // without repainting.
    FAlterado = true;
    btnSalvar->setEnabled(true);
}

void TFormConfCor::pintarPreview()
{
    const int s = FCorSelecionada;
    // s paints the title band, the dialog body and the preview header and body. l, derived from s,
    // paints the panels and the preview card, and d, also derived from s, paints the preview
    // button. btnSalvarClick stores the same l as the background colour.
    const int l = ClarearCor(s, 80);
    const int d = EscurecerCor(s, 10);
    for (QWidget *w : {static_cast<QWidget *>(titleBand()), static_cast<QWidget *>(body()),
                       static_cast<QWidget *>(pnlPreviewHeader), static_cast<QWidget *>(pnlPreviewBody)})
        setBackgroundColour(w, s);
    // The dialog's own title band and body take the selected colour too, so the whole window
    // previews the choice.
    setBackgroundColour(titleLabel(), s);
    for (QWidget *w : {pnlEspaco, pnlPaleta, pnlVisualizacao, pnlPreviewCard})
        setBackgroundColour(w, l);
    setBackgroundColour(pnlPreviewButton, d);
    showState(lblCorValor, QStringLiteral("Cor escolhida"), textoDaCor(s));
    for (QLabel *t : m_titulos)
        setTextColour(t, kCorTitulos);
    for (QLabel *t : m_dicas)
        setTextColour(t, kCorDicas);
    // Rounding is applied again after each repaint, with the same 16 and false arguments every
    // time.
    ArredondarForm(this, 16, false);
    // Save is enabled only while there are unsaved changes, so it turns off again after a
    // successful save.
    btnSalvar->setEnabled(FAlterado);
}

void TFormConfCor::btnSalvarClick()
{
    const int s = FCorSelecionada;
    const int l = ClarearCor(s, 80);
    const int destaque = cbMenu->currentIndex();
    try {
        // The stored values, in order, are the colour, its light tone, the colour again and the
        // accent index, matching the fields LoadAppearance reads back.
        SalvarCores(m_connection, s, l, s, destaque);
    } catch (const db::DbError &e) {
        critical(this, QStringLiteral("Não foi possível salvar as cores.\n") + e.operatorMessage());
        // On failure the dialog stays open with FAlterado still set, so the edits are not lost.
        return;
    }
    // appearance() changes only after the database write succeeds. The caller then applies the new
    // background and accent from these values.
    appearance() = {s, l, s, QString::number(destaque)};
    // Clearing FAlterado first means alterado() reports false once the screen has been accepted.
    FAlterado = false;
    information(this, QStringLiteral("As cores do sistema foram atualizadas com sucesso."));
    accept();
}

void TFormConfCor::btnCancelarClick() { reject(); }
void TFormConfCor::btnFecharClick() { reject(); }

bool TFormConfCor::FormCloseQuery()
{
    // With no changes it closes without asking. Otherwise it closes only if the operator confirms
    // discarding.
    return !FAlterado
           || question(this, QStringLiteral("Existem alterações de cor que ainda não foram salvas. Deseja descartá-las?"));
}

void TFormConfCor::done(int result)
{
    // Every close other than Accepted, including Cancelar, the title bar's Fechar, Escape and
    // reject(), passes through FormCloseQuery, and a "no" answer keeps the dialog open. A
    // successful save closes without asking.
    if (result != Accepted && !FormCloseQuery())
        return;
    Tela::done(result);
}

void TFormConfCor::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        // Escape is accepted and sent through btnCancelarClick, so it gets the same
        // unsaved-changes question as Cancelar.
        event->accept();
        btnCancelarClick();
        return;
    }
    Tela::keyPressEvent(event);
}

} // namespace ui
