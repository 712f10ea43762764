#pragma once

#include <QDialog>
#include <QPoint>

class QFrame;
class QLabel;
class QPushButton;

namespace ui {

// The object names a screen gives the base's parts (screens keep their own component
// names) and how its title band looks.
struct TelaPartes
{
    QString moldura = QStringLiteral("Moldura");     // the border-coloured frame around everything
    QString faixa = QStringLiteral("Panel1");        // the title band
    QString titulo = QStringLiteral("Label1");       // the caption in the band
    QString fechar = QStringLiteral("SpeedButton3"); // the close button; empty: none
    QString corpo = QStringLiteral("Panel2");        // the body the screen fills
    int margem = 6;                                  // border shown around band and body
    int tamanhoTitulo = 12;
    bool tituloCentrado = false;
    bool semFaixa = false; // no title band at all (the login)
    bool enterAsTab = false;

    // For a screen whose own components include a "Label1": the title takes another name.
    static TelaPartes tituloProprio(bool enterAsTab = false)
    {
        TelaPartes p;
        p.titulo = QStringLiteral("LabelTitulo");
        p.enterAsTab = enterAsTab;
        return p;
    }
};

// Every dialog of the program: a borderless modal window with rounded corners (radius 20,
// 1-px black line), a title band (caption and close button) over the body, coloured from
// the appearance values each time it is shown, centred over its parent's window (or the
// screen), and moved by dragging the title band. A screen fills body() and nothing else
// of the chrome.
class Tela : public QDialog
{
    Q_OBJECT
public:
    Tela(const QString &caption, const QString &title, QWidget *parent, const TelaPartes &partes = {});

    // Runs after the look is applied, before centring, each time the window is shown.
    virtual void FormShow() {}

    QFrame *body() const { return m_corpo; }
    QFrame *frame() const { return m_moldura; }
    QFrame *titleBand() const { return m_faixa; }
    QLabel *titleLabel() const { return m_titulo; }
    QPushButton *closeButton() const { return m_fechar; } // null without one

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // The close button; closing passes through done() as any other way does.
    virtual void closeClicked() { reject(); }

private:
    void centre();

    QFrame *m_moldura;
    QFrame *m_faixa;
    QLabel *m_titulo;
    QPushButton *m_fechar = nullptr;
    QFrame *m_corpo;
    QPoint m_dragOffset;
};

} // namespace ui
