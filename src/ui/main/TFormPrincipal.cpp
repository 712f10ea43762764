/*
 * Builds and runs the program's main window. It has a ribbon generated from kCommands, a status
 * band showing the cash state with a logo and a close picture, a scrollable room board driven by
 * RoomBoard, and a status bar with keyboard state and operator. The constructor only creates
 * widgets. FormCreate must then run: it adds the EMPRESA colour columns if needed, applies the
 * stored appearance, runs the login, and reports whether an operator signed in. The first show
 * calls FormShow, which limits commands by access type, shows the operator and cash state, and
 * starts a short timer that builds the board. Each ribbon command opens its screen modally through
 * openScreen and may then refresh the cash state, the board or the appearance.
 */
#include "TFormPrincipal.h"
#include "TFormConfCor.h"
#include "TFrmHotelMap.h"
#include "ui/common/FormParts.h"

#include "CommandIcons.h"
#include "RoomBoard.h"
#include "access/Sessao.h"
#include "access/TFormAcessos.h"
#include "access/TFormManSen.h"
#include "access/TFormProtecao.h"
#include "data/Empresa.h"
#include "data/HandOver.h"
#include "data/Historico.h"
#include "data/ModuleConnection.h"
#include "data/TLogon.h"
#include "finance/TFormCaixa.h"
#include "finance/TFormFormaPaga.h"
#include "finance/TFormImpCaixa.h"
#include "finance/TFormMovFinanceiro.h"
#include "finance/TFormRelConvenio.h"
#include "platform/ribbon/KeyboardState.h"
#include "registers/TFormCategoria.h"
#include "registers/TFormCliente.h"
#include "registers/TFormEmpresa.h"
#include "registers/TFormQuartos.h"
#include "stays/StayScreens.h"
#include "stays/TFormConfig.h"
#include "stays/TFormTipoReserva.h"
#include "stock/TFormForne.h"
#include "stock/TFormMovEst.h"
#include "stock/TFormProd.h"
#include "stock/TFormTipos.h"
#include "stock/TformEstBalanco.h"
#include "stock/TformEstFicha.h"
#include "ui/common/Appearance.h"
#include "ui/common/Biblioteca.h"
#include "ui/common/Mensagem.h"
#include "ui/common/MessageBoxes.h"
#include "ui/common/TabOrder.h"
#include "ui/setup/TFormSetupRede.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QScrollArea>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

namespace ui {

using platform::Ribbon;

namespace {

constexpr int kNavy = 4006164;       // RGB(20,33,61)
constexpr int kBoardColour = 16118253; // RGB(237,241,245)

// buildRibbon starts a new tab or group whenever an entry's caption differs from the one before
// it. Entries of the same tab and group must therefore stay next to each other, or the same
// caption appears twice.
struct CommandSpec
{
    const char *tab;
    const char *group;
    const char *name;
    const char *caption;
};

// The tabs, groups and commands in their order. The last three commands of the
// original command set had no group; they are placed where an operator looks for them.
const CommandSpec kCommands[] = {
    {"Principal", "Relatórios", "dxBarLargeButton4", "Imprimir Caixa"},
    {"Principal", "Relatórios", "dxBarLargeButton1", "Abrir Fechar Caixa"},
    {"Principal", "Relatórios", "dxBarLargeButton30", "Movimento Financeiro"},
    {"Principal", "Relatórios", "dxBarLargeButton36", "Mapa de Reserva"},
    {"Principal", "Relatórios", "dxBarLargeButton29", "Mapa de Ocupação"},
    {"Principal", "Relatórios", "dxBarLargeButton31", "Reserva por convênio"},
    {"Principal", "Saida", "dxBarLargeButton2", "Sair do Sistema"},
    {"Cadastro", "Dependências", "dxBarLargeButton6", "Cadastro Quarto"},
    {"Cadastro", "Dependências", "dxBarLargeButton7", "Tipos de Quartos"},
    {"Cadastro", "Cadastros", "dxBarLargeButton16", "Cadastro Clientes"},
    {"Cadastro", "Cadastros", "dxBarLargeButton10", "Cadastro Fornecedor"},
    {"Cadastro", "Cadastros", "dxBarLargeButton20", "Cadastro Usúario"},
    {"Cadastro", "Cadastros", "dxBarLargeButton9", "Cadastro Empresa"},
    {"Cadastro", "Cadastros", "dxBarLargeButton14", "Tipos de Pagamentos"},
    {"Cadastro", "Cadastros", "dxBarLargeButton8", "Tipo Convenios "},
    {"Cadastro", "Cadastros", "dxBarLargeButton13", "Sair do Sistema"},
    {"Estoque", "Controle do Estoque", "dxBarLargeButton11", "Cadastro Produto"},
    {"Estoque", "Controle do Estoque", "dxBarLargeButton15", "Movimenta Estoque"},
    {"Estoque", "Controle do Estoque", "dxBarLargeButton12", "Grupo Produtos"},
    {"Estoque", "Relatórios do Estoque", "dxBarLargeButton23", "Relatório Estoque Atual"},
    {"Estoque", "Relatórios do Estoque", "dxBarLargeButton24", "Ficha do Produto"},
    {"Estoque", "Relatórios do Estoque", "dxBarLargeButton25", "Sair do Sistema"},
    {"Configuração", "Configuração", "dxBarLargeButton28", "Configuração de Tempo e Cobrança"},
    {"Configuração", "Configuração", "dxBarLargeButton37", "Aparencia do sistema"},
    {"Configuração", "Configuração", "dxBarLargeButton26", "Configura Rede (IP Servidor)"},
    {"Configuração", "Configuração", "dxBarLargeButton33", "Logs do Sistema"},
    {"Configuração", "Configuração", "dxBarLargeButton17", "Sair do Sistema"},
};

// Gives the colour in #rrggbb form for use inside style sheets.
QString qss(int cor) { return toQColor(cor).name(); }

// A picture that acts on a click.
class ClickableLabel : public QLabel
{
public:
    using QLabel::QLabel;
    // May be left empty; the release handler checks for that before calling it.
    std::function<void()> onClick;

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // Fires only for a left-button release inside the label, so pressing and then dragging off
        // the picture does nothing.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onClick)
            onClick();
        QLabel::mouseReleaseEvent(event);
    }
};

} // namespace

TFormPrincipal::TFormPrincipal(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("FormPrincipal"));
    // The ribbon must exist before FormCreate and ApplyBaseLook, which set its tab and accent.
    buildRibbon();
    // The reservation form's "Novo" registers a guest here; the register leaves the
    // number of the guest it shows in the hand-over text.
    stays::stayScreens().guestRegister = [](QWidget *parent) {
        registers::TFormCliente form(parent);
        form.exec();
        bool ok = false;
        // The register's result is read back as a guest number. "  42 " trims to 42, while empty
        // or non-numeric text makes ok false and gives 0.
        const int id = data::handOverText.trimmed().toInt(&ok);
        return ok ? id : 0;
    };

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // buildStatus creates Status with no parent; adding it to this layout gives it one.
    buildStatus();
    layout->addWidget(Status);

    ScrollBox1 = new QScrollArea(central);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setAccessibleName(QStringLiteral("Quartos"));
    ScrollBox1->setFrameShape(QFrame::NoFrame);
    // The board widget is not stretched to the viewport, so its own size decides when scroll bars
    // appear.
    ScrollBox1->setWidgetResizable(false);
    auto *board = new QWidget;
    board->setObjectName(QStringLiteral("board"));
    ScrollBox1->setWidget(board);
    layout->addWidget(ScrollBox1, 1);

    Aguarde = new QLabel(QStringLiteral("AGUARDE... Atualizando mapa"), central);
    Aguarde->setObjectName(QStringLiteral("Aguarde"));
    Aguarde->hide();
    setCentralWidget(central);
    // The board gets a callback instead of a value, so it reads the current cash state each time
    // it needs it.
    m_board = new RoomBoard(ScrollBox1, Aguarde, [this] { return cashClosed(); }, this);

    dxStatusBar1 = new QStatusBar(this);
    dxStatusBar1->setObjectName(QStringLiteral("dxStatusBar1"));
    dxStatusBar1->setSizeGripEnabled(false);
    keyboardPanel = new platform::KeyboardStatePanel(dxStatusBar1);
    keyboardPanel->setFixedWidth(130);
    operatorPanel = new QLabel(QStringLiteral("Usuário:"), dxStatusBar1);
    operatorPanel->setObjectName(QStringLiteral("operatorPanel"));
    operatorPanel->setAccessibleName(QStringLiteral("Operador"));
    operatorPanel->setFixedWidth(250);
    dxStatusBar1->addWidget(keyboardPanel);
    dxStatusBar1->addWidget(operatorPanel);
    setStatusBar(dxStatusBar1);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Started by FormShow, this 10 ms single-shot timer builds the board just after the window is
    // first shown rather than inside the show handling.
    Timer1->setInterval(10);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &TFormPrincipal::Timer1Timer);
}

void TFormPrincipal::buildRibbon()
{
    dxRibbon = new Ribbon(this);
    setMenuWidget(dxRibbon);
    Ribbon::Tab *tab = nullptr;
    Ribbon::Group *group = nullptr;
    for (const CommandSpec &c : kCommands) {
        const QString tabCaption = QString::fromUtf8(c.tab);
        const QString groupCaption = QString::fromUtf8(c.group);
        // A new tab also resets the group, so the first entry of every tab opens a new group even
        // when its group caption matches the previous tab's last group.
        if (!tab || tab->caption() != tabCaption) {
            tab = dxRibbon->addTab(tabCaption);
            group = nullptr;
        }
        if (!group || group->caption() != groupCaption)
            group = tab->addGroup(groupCaption);
        QAction *action = dxRibbon->addCommand(QString::fromLatin1(c.name), QString::fromUtf8(c.caption),
                                               commandIcon(QString::fromLatin1(c.name)));
        // Every command starts disabled. Only a name that handle() finds is enabled and marked
        // with hasScreen.
        action->setEnabled(false);
        group->addCommand(action);
    }
    // The commands of a working day have a key of their own, named in their tooltips. The window
    // holds them too, so they work whichever ribbon tab is in front.
    const struct
    {
        const char *name;
        Qt::Key key;
    } keys[] = {
        {"dxBarLargeButton1", Qt::Key_F2},  {"dxBarLargeButton4", Qt::Key_F4},  {"dxBarLargeButton29", Qt::Key_F5},
        {"dxBarLargeButton36", Qt::Key_F6}, {"dxBarLargeButton16", Qt::Key_F7}, {"dxBarLargeButton30", Qt::Key_F8},
    };
    for (const auto &k : keys) {
        QAction *action = dxRibbon->command(QString::fromLatin1(k.name));
        action->setShortcut(k.key);
        action->setShortcutContext(Qt::WindowShortcut);
        // For example, "Abrir Fechar Caixa" with F2 gets the tooltip "Abrir Fechar Caixa (F2)",
        // using the platform's native key name.
        action->setToolTip(QStringLiteral("%1 (%2)").arg(action->text().trimmed(),
                                                         QKeySequence(k.key).toString(QKeySequence::NativeText)));
        addAction(action);
    }
    handle("dxBarLargeButton4", &TFormPrincipal::dxBarLargeButton4Click);
    handle("dxBarLargeButton1", &TFormPrincipal::dxBarLargeButton1Click);
    handle("dxBarLargeButton30", &TFormPrincipal::dxBarLargeButton30Click);
    handle("dxBarLargeButton14", &TFormPrincipal::dxBarLargeButton14Click);
    handle("dxBarLargeButton2", &TFormPrincipal::dxBarLargeButton2Click);
    handle("dxBarLargeButton13", &TFormPrincipal::dxBarLargeButton13Click);
    handle("dxBarLargeButton25", &TFormPrincipal::dxBarLargeButton25Click);
    handle("dxBarLargeButton17", &TFormPrincipal::dxBarLargeButton17Click);
    handle("dxBarLargeButton20", &TFormPrincipal::dxBarLargeButton20Click);
    handle("dxBarLargeButton26", &TFormPrincipal::dxBarLargeButton26Click);
    handle("dxBarLargeButton29", &TFormPrincipal::dxBarLargeButton29Click);
    handle("dxBarLargeButton33", &TFormPrincipal::dxBarLargeButton33Click);
    handle("dxBarLargeButton28", &TFormPrincipal::dxBarLargeButton28Click);
    handle("dxBarLargeButton16", &TFormPrincipal::dxBarLargeButton16Click);
    handle("dxBarLargeButton6", &TFormPrincipal::dxBarLargeButton6Click);
    handle("dxBarLargeButton7", &TFormPrincipal::dxBarLargeButton7Click);
    handle("dxBarLargeButton37", &TFormPrincipal::dxBarLargeButton37Click);
    handle("dxBarLargeButton36", &TFormPrincipal::dxBarLargeButton36Click);
    handle("dxBarLargeButton31", &TFormPrincipal::dxBarLargeButton31Click);
    handle("dxBarLargeButton9", &TFormPrincipal::dxBarLargeButton9Click);
    handle("dxBarLargeButton8", &TFormPrincipal::dxBarLargeButton8Click);
    handle("dxBarLargeButton10", &TFormPrincipal::dxBarLargeButton10Click);
    handle("dxBarLargeButton11", &TFormPrincipal::dxBarLargeButton11Click);
    handle("dxBarLargeButton15", &TFormPrincipal::dxBarLargeButton15Click);
    handle("dxBarLargeButton12", &TFormPrincipal::dxBarLargeButton12Click);
    handle("dxBarLargeButton23", &TFormPrincipal::dxBarLargeButton23Click);
    handle("dxBarLargeButton24", &TFormPrincipal::dxBarLargeButton24Click);
}

void TFormPrincipal::handle(const char *name, void (TFormPrincipal::*handler)())
{
    // An unknown name returns quietly, leaving no handler connected.
    QAction *action = dxRibbon->command(QString::fromLatin1(name));
    if (!action)
        return;
    action->setEnabled(true);
    // EnableOnlyCommands reads hasScreen to keep commands without a handler disabled after
    // enableOnly.
    action->setProperty("hasScreen", true);
    connect(action, &QAction::triggered, this, handler);
}

void TFormPrincipal::buildStatus()
{
    Status = new QLabel;
    Status->setObjectName(QStringLiteral("Status"));
    Status->setAccessibleName(QStringLiteral("Situação do caixa"));
    // The height leaves room for the 75-size logo plus the 4-pixel top and bottom margins (75 + 4
    // + 4 = 83).
    Status->setFixedHeight(83);
    Status->setAlignment(Qt::AlignCenter);
    auto *row = new QHBoxLayout(Status);
    row->setContentsMargins(8, 4, 8, 4);
    Image1 = new QLabel(Status);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(logoPicture(75));
    auto *close = new ClickableLabel(Status);
    close->setObjectName(QStringLiteral("Image3"));
    close->setAccessibleName(QStringLiteral("Fechar"));
    close->setToolTip(QStringLiteral("Fechar"));
    close->setPixmap(closePicture(40));
    close->setCursor(Qt::PointingHandCursor);
    // The lambda captures this, so the close picture goes through Image3Click and closes the main
    // window.
    close->onClick = [this] { Image3Click(); };
    Image3 = close;
    row->addWidget(Image1);
    row->addStretch();
    row->addWidget(Image3);
}

bool TFormPrincipal::FormCreate()
{
    // Runs before LoadAppearance, so the four colour columns exist by the time they are read.
    EnsureCompanyColumns();
    dxRibbon->setCurrentTab(0);
    setWindowTitle(QStringLiteral("Trevandoria"));
    // ApplyBaseLook sets the board colour and a blue accent. The next three steps then replace the
    // background and accent with the stored appearance.
    ApplyBaseLook();
    // The short date format "dd/MM/yy" is fixed program-wide (shortDateFormat).
    LoadAppearance();
    ApplyBackground();
    dxRibbon->setAccent(accentForStartup(appearance().CorMenu));

    // Returns false when no operator is set after the login, and leaves the caller to decide
    // whether to go on.
    acesso::RunLogin(this);
    acesso::SetOperatorName(acesso::loginUserName());
    return acesso::HasOperator();
}

void TFormPrincipal::EnsureCompanyColumns()
{
    const QString table = QStringLiteral("EMPRESA");
    try {
        data::TLogon &dm = data::dataModule();
        // Each missing column is added as VARCHAR(12). The existence check uses Atualiza and the
        // addition uses Atualiza2.
        for (const QString &column : {QStringLiteral("CORBORDA"), QStringLiteral("CORFUNDO"),
                                      QStringLiteral("CORTITULO"), QStringLiteral("CORMENU")})
            if (!data::CompanyColumnExists(dm.Atualiza, table, column))
                data::AddCompanyColumn(dm.Atualiza2, table, column, QStringLiteral("VARCHAR(12)"));
    } catch (const db::DbError &) {
        // No database yet: the login reports it in its own words.
    }
}

void TFormPrincipal::ApplyBaseLook()
{
    QFont font(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    setFont(font);
    setBackgroundColour(this, kBoardColour);
    dxRibbon->setAccent(Ribbon::Accent::Blue);
    ScrollBox1->setStyleSheet(QStringLiteral("QScrollArea#ScrollBox1, QWidget#board { background: %1; border: none; }")
                                  .arg(qss(kBoardColour)));
    QFont statusFont = font;
    statusFont.setPointSize(11);
    statusFont.setBold(true);
    Status->setFont(statusFont);
    Status->setAutoFillBackground(true);
    dxStatusBar1->setStyleSheet(
        QStringLiteral("QStatusBar, QStatusBar QLabel { background: %1; color: white; }").arg(qss(kNavy)));
    QFont waitFont = font;
    waitFont.setBold(true);
    Aguarde->setFont(waitFont);
    Aguarde->setStyleSheet(QStringLiteral("color: %1;").arg(qss(kNavy)));
}

void TFormPrincipal::LoadAppearance()
{
    // The defaults stay when CorBorda is blank, when any of the three colours does not parse, or
    // when the database fails. For example, " 123 " trims to 123, while "abc" sets ok1 false.
    Appearance values = Appearance::defaults();
    try {
        ds::Query &q = data::dataModule().Atualiza;
        data::OpenFirstCompanyRow(q);
        const QString borda = q.field(QStringLiteral("CorBorda")).asString().trimmed();
        if (!borda.isEmpty()) {
            bool ok1 = false, ok2 = false, ok3 = false;
            const int b = borda.toInt(&ok1);
            const int f = q.field(QStringLiteral("CorFundo")).asString().trimmed().toInt(&ok2);
            const int t = q.field(QStringLiteral("CorTitulo")).asString().trimmed().toInt(&ok3);
            // A value that is not a whole number leaves the defaults in place.
            if (ok1 && ok2 && ok3)
                values = {b, f, t, q.field(QStringLiteral("CorMenu")).asString()};
        }
    } catch (const db::DbError &) {
    }
    // appearance() is always assigned, either with the defaults or with the stored row.
    appearance() = values;
}

Ribbon::Accent TFormPrincipal::accentForStartup(const QString &corMenu)
{
    static const QHash<QString, Ribbon::Accent> accents = {
        {QStringLiteral("0"), Ribbon::Accent::Blue},   {QStringLiteral("1"), Ribbon::Accent::Green},
        {QStringLiteral("2"), Ribbon::Accent::Orange}, {QStringLiteral("3"), Ribbon::Accent::Purple},
        {QStringLiteral("4"), Ribbon::Accent::Yellow},
    };
    // Only the exact strings "0" to "4" match. " 2" or "02" fall back to Blue here, while
    // accentForNumber trims and parses and would give Orange for both.
    return accents.value(corMenu, Ribbon::Accent::Blue);
}

Ribbon::Accent TFormPrincipal::accentForNumber(const QString &corMenu)
{
    // A value that is not a number parses as 0, and 0 and anything above 4 give Blue.
    switch (corMenu.trimmed().toInt()) {
    case 1:
        return Ribbon::Accent::Green;
    case 2:
        return Ribbon::Accent::Orange;
    case 3:
        return Ribbon::Accent::Purple;
    case 4:
        return Ribbon::Accent::Yellow;
    default:
        return Ribbon::Accent::Blue;
    }
}

void TFormPrincipal::ApplyRibbonAccent() { dxRibbon->setAccent(accentForNumber(appearance().CorMenu)); }

void TFormPrincipal::ApplyBackground() { setBackgroundColour(this, appearance().CorFundo); }

void TFormPrincipal::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // FormShow runs only on the first show, while the Tab order is put back in reading order on
    // every show.
    if (!m_shownOnce) {
        m_shownOnce = true;
        FormShow();
    }
    tabInReadingOrder(this);
}

void TFormPrincipal::FormShow()
{
    // Access type 1 leaves only the exit command and the open/close cash command on the ribbon.
    if (acesso::accessType() == 1)
        EnableOnlyCommands(QStringLiteral("dxBarLargeButton2"), QStringLiteral("dxBarLargeButton1"));
    ui::showState(operatorPanel, QStringLiteral("Operador"),
                  QStringLiteral("| ") + QStringLiteral("  Operador: ") + acesso::GetOperatorName()
                      + QStringLiteral("  ") + QStringLiteral(" | "));
    ShowCashState();
    Timer1->start();
}

void TFormPrincipal::Timer1Timer()
{
    Timer1->stop();
    BuildRoomBoard();
}

QString TFormPrincipal::cashStateText(int cashNumber, const QString &operatorName)
{
    // For example, cash 7 with operator X gives " CAIXA ABERTO         NUMERO: 0007     OPERADOR:
    // X". A closed cash always shows 0000 and no operator.
    if (cashNumber != 0)
        return QStringLiteral(" CAIXA ABERTO         NUMERO: ") + QStringLiteral("%1").arg(cashNumber, 4, 10, QLatin1Char('0'))
               + QStringLiteral("     OPERADOR: ") + operatorName;
    return QStringLiteral(" CAIXA FECHADO         NUMERO: ") + QStringLiteral("0000") + QStringLiteral("     OPERADOR: ");
}

void TFormPrincipal::ShowCashState()
{
    int cash = 0;
    try {
        data::TLogon &dm = data::dataModule();
        dm.VerEmpresa();
        // A CAIXA value of 0 means the cash is closed.
        cash = dm.Empresa.field(QStringLiteral("CAIXA")).asInteger();
    } catch (const db::DbError &) {
        // Unknown counts as closed: the board refuses its actions.
    }
    ui::showState(Status, QStringLiteral("Situação do caixa"), cashStateText(cash, acesso::GetOperatorName()));
    // An open cash uses the palette's Base colour for the text, and a closed one uses red.
    const QColor text = cash != 0 ? palette().color(QPalette::Base) : QColor(255, 0, 0);
    Status->setStyleSheet(QStringLiteral("QLabel#Status { background: %1; color: %2; }").arg(qss(kNavy), text.name()));
}

bool TFormPrincipal::cashClosed() const
{
    // Reads the state back from the Status text: " CAIXA FECHADO..." trims to text whose first 13
    // characters match. It relies on Status showing cashStateText's wording, so changing that
    // wording changes what the board allows.
    return Status->text().trimmed().left(13) == QLatin1String("CAIXA FECHADO");
}

void TFormPrincipal::EnableOnlyCommands(const QString &a, const QString &b)
{
    // The two named commands may still be re-disabled below if they lack hasScreen.
    dxRibbon->enableOnly({a, b});
    // A command whose screen the program does not have yet stays off.
    for (QAction *action : dxRibbon->commands())
        if (!action->property("hasScreen").toBool())
            action->setEnabled(false);
}

void TFormPrincipal::Image3Click() { close(); }

// Each screen reports its own database errors; one that cannot even start says so here.
template <typename Form, typename After>
static void openScreen(QWidget *parent, After after)
{
    // The screen is built inside the try, so a constructor that throws, such as TFormConfCor
    // without a connection, is reported too.
    try {
        Form form(parent);
        form.exec();
    } catch (const db::DbError &e) {
        critical(parent, e.operatorMessage());
    }
    // Runs whether the screen closed normally or failed to open.
    after();
}

void TFormPrincipal::dxBarLargeButton4Click()
{
    // The print-cash screen starts with empty handOverText, so it does not see text left by
    // another screen.
    data::handOverText.clear();
    openScreen<finance::TFormImpCaixa>(this, [] {});
}

void TFormPrincipal::dxBarLargeButton1Click()
{
    data::checkInRequested = false;
    data::handOverText.clear();
    // After the cash screen closes, the state is read again so Status and cashClosed reflect an
    // opening or closing done there.
    openScreen<finance::TFormCaixa>(this, [this] { ShowCashState(); });
}

void TFormPrincipal::dxBarLargeButton30Click()
{
    data::handOverText.clear();
    openScreen<finance::TFormMovFinanceiro>(this, [] {});
}

void TFormPrincipal::dxBarLargeButton14Click() { openScreen<finance::TFormFormaPaga>(this, [] {}); }

void TFormPrincipal::dxBarLargeButton2Click() { close(); }
void TFormPrincipal::dxBarLargeButton13Click() { close(); }
void TFormPrincipal::dxBarLargeButton25Click() { close(); }
void TFormPrincipal::dxBarLargeButton17Click() { close(); }

void TFormPrincipal::dxBarLargeButton20Click() { openScreen<acesso::TFormManSen>(this, [] {}); }

void TFormPrincipal::dxBarLargeButton33Click() { openScreen<data::TFormHistorico>(this, [] {}); }

void TFormPrincipal::dxBarLargeButton28Click() { openScreen<stays::TFormConfig>(this, [] {}); }

void TFormPrincipal::dxBarLargeButton16Click() { openScreen<registers::TFormCliente>(this, [] {}); }

// Rooms added, removed or put into maintenance show on the board at once.
void TFormPrincipal::dxBarLargeButton6Click() { openScreen<registers::TFormQuartos>(this, [this] { BuildRoomBoard(); }); }

void TFormPrincipal::dxBarLargeButton36Click()
{
    // The reservation map starts with the hand-over state cleared.
    data::clearHandOver();
    openScreen<TFrmHotelMap>(this, [] {});
}

void TFormPrincipal::dxBarLargeButton7Click() { openScreen<registers::TFormCategoria>(this, [] {}); }

void TFormPrincipal::dxBarLargeButton31Click() { openScreen<finance::TFormRelConvenio>(this, [] {}); }

void TFormPrincipal::dxBarLargeButton9Click() { openScreen<registers::TFormEmpresa>(this, [] {}); }

void TFormPrincipal::dxBarLargeButton8Click() { openScreen<stays::TFormTipoReserva>(this, [] {}); }

void TFormPrincipal::dxBarLargeButton37Click()
{
    // What the appearance screen saved shows on the main window at once.
    openScreen<TFormConfCor>(this, [this] {
        // Runs after both save and cancel. appearance() changes only on a successful save, so a
        // cancel reapplies the same values.
        ApplyRibbonAccent();
        ApplyBackground();
    });
}

// Rebuilds the board on demand; it is also bound to F5.
void TFormPrincipal::dxBarLargeButton29Click() { BuildRoomBoard(); }

void TFormPrincipal::dxBarLargeButton26Click()
{
    // An unauthorised operator sees a message and the network setup never opens.
    if (!acesso::AskAuthorisation(this)) {
        MostrarMensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("     Usuario não autorizado      "), QStringLiteral("1"));
        return;
    }
    try {
        TFormSetupRede form(data::dataModule().home(), this);
        // Accepting the network setup closes the main window.
        if (form.exec() == QDialog::Accepted)
            close();
    } catch (const db::DbError &e) {
        critical(this, e.operatorMessage());
    }
}

void TFormPrincipal::dxBarLargeButton10Click() { openScreen<stock::TFormForne>(this, [] {}); }
void TFormPrincipal::dxBarLargeButton11Click() { openScreen<stock::TFormProd>(this, [] {}); }
void TFormPrincipal::dxBarLargeButton15Click() { openScreen<stock::TFormMovEst>(this, [] {}); }
void TFormPrincipal::dxBarLargeButton12Click() { openScreen<stock::TFormTipos>(this, [] {}); }
void TFormPrincipal::dxBarLargeButton23Click() { openScreen<stock::TformEstBalanco>(this, [] {}); }
void TFormPrincipal::dxBarLargeButton24Click() { openScreen<stock::TformEstFicha>(this, [] {}); }

void TFormPrincipal::BuildRoomBoard()
{
    m_board->BuildRoomBoard();
    // New tiles join the Tab chain at its end: they take their place by position.
    tabInReadingOrder(this);
}
// Delegates to the board, which updates the states of the existing tiles.
void TFormPrincipal::RefreshRoomStates() { m_board->RefreshRoomStates(); }

} // namespace ui
