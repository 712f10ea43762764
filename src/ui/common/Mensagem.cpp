/*
 * Builds the program's own message dialog on a Tela frame that has no close button in its band,
 * and fills it only when shown: FormShow sets the upper-cased title and the text, sizes the window
 * from the line count and the widest line, and picks Ok alone for kind "1" or Não and Sim for any
 * other kind. Each button stores "S" or "N" and ends the dialog. MostrarMensagem first lets
 * ScriptedDialogs answer, so under a test script no window appears; otherwise it runs the dialog
 * modally and returns its answer.
 */
#include "Mensagem.h"

#include "Appearance.h"
#include "MessageBoxes.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QVBoxLayout>

namespace ui {

namespace {

// Pixels given to each text line: the label is 21 times the line count high.
constexpr int lineHeight = 21;
// Added for band, margins and buttons, e.g. 3 lines give 63 + 150 = 213 pixels of window height.
constexpr int heightBesidesText = 150;

// CRLF is tried first so it counts as one break; "a\nb\n" splits into "a", "b", "" and the
// trailing empty item is dropped, giving two lines, while empty text gives no lines and a label 0
// pixels high.
QStringList textLines(const QString &text)
{
    // A break at the very end starts no further line.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = text.split(lineBreak);
    // split always yields at least one item, so last() has one to look at; only one trailing empty
    // item is removed.
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

TFormMensagem::TFormMensagem(const QString &titulo, const QString &texto, const QString &tipo, QWidget *parent)
    : Tela(QString(), QString(), parent,
           {.moldura = QStringLiteral("Panel3"), .faixa = QStringLiteral("PanelTitulo"),
            .titulo = QStringLiteral("Panel4"), .fechar = {}, .corpo = QStringLiteral("Panel1"), .margem = 5,
            .tamanhoTitulo = 11, .tituloCentrado = true}),
      m_titulo(titulo), m_texto(texto), m_tipo(tipo)
{
    setObjectName(QStringLiteral("TFormMensagem"));

    QFrame *Panel1 = body();
    Memo1 = new QLabel(Panel1);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    BitBtn1 = new QPushButton(Panel1);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(Panel1);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));

    titleLabel()->setFixedHeight(22);

    QFont textFont = Memo1->font();
    textFont.setPointSize(11);
    Memo1->setFont(textFont);
    // Plain text, so markup in a message shows as typed.
    Memo1->setTextFormat(Qt::PlainText);
    Memo1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Memo1->setWordWrap(true);
    Memo1->setTextInteractionFlags(Qt::TextSelectableByMouse);

    for (QPushButton *button : {BitBtn1, BitBtn2})
        button->setMinimumSize(90, 30);
    // Enter presses Ok or Sim.
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormMensagem::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFormMensagem::BitBtn2Click);

    auto *layout = new QVBoxLayout(Panel1);
    layout->setContentsMargins(15, 15, 15, 12);
    layout->addWidget(Memo1);
    layout->addStretch();
    auto *buttons = new QHBoxLayout;
    // Não sits at the left and Ok/Sim at the right, with the stretch between them.
    buttons->addWidget(BitBtn2);
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    layout->addLayout(buttons);
}

// Called by Tela::showEvent before the tab order and the centring, so the fixed size set here is
// the one centred.
void TFormMensagem::FormShow()
{
    const QString title = m_titulo.trimmed().toUpper();
    titleLabel()->setText(title);
    setWindowTitle(title);

    const QStringList lines = textLines(m_texto);
    Memo1->setText(lines.join(u'\n'));
    Memo1->setFixedHeight(lineHeight * static_cast<int>(lines.size()));
    int widest = 0;
    for (const QString &line : lines)
        widest = std::max(widest, Memo1->fontMetrics().horizontalAdvance(line));
    // The widest line plus 60, kept within 420..900: a widest line of 300 gives 420 and one of
    // 1000 gives 900, where longer lines wrap.
    setFixedSize(std::clamp(widest + 60, 420, 900), Memo1->height() + heightBesidesText);

    // Only exactly "1" is Ok alone; any other kind, empty included, asks Sim or Não.
    const bool okOnly = m_tipo == u"1";
    BitBtn1->setText(okOnly ? QStringLiteral("Ok") : QStringLiteral("Sim"));
    BitBtn1->setIcon(style()->standardIcon(okOnly ? QStyle::SP_DialogOkButton : QStyle::SP_DialogYesButton));
    BitBtn2->setText(QStringLiteral("Não"));
    BitBtn2->setIcon(style()->standardIcon(QStyle::SP_DialogNoButton));
    BitBtn2->setVisible(!okOnly);
    for (QPushButton *button : {BitBtn1, BitBtn2})
        button->setAccessibleName(button->text());

    setBackgroundColour(Memo1, appearance().CorFundo);
}

void TFormMensagem::BitBtn1Click()
{
    m_resposta = QStringLiteral("S");
    accept();
}

void TFormMensagem::BitBtn2Click()
{
    m_resposta = QStringLiteral("N");
    reject();
}

QString MostrarMensagem(const QString &titulo, const QString &texto, const QString &tipo)
{
    // The same test on "1" as FormShow uses, so a script records the kind the window would have
    // shown.
    const DialogKind kind = tipo == u"1" ? DialogKind::MessageOk : DialogKind::MessageYesNo;
    if (const auto scripted = ScriptedDialogs::intercept(kind, titulo, texto))
        return *scripted;
    // The active window may be null, in which case the dialog has no parent and centres on the
    // screen.
    TFormMensagem dialog(titulo, texto, tipo, QApplication::activeWindow());
    dialog.exec();
    return dialog.resposta();
}

} // namespace ui
