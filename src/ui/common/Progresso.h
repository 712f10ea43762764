#pragma once

#include <QString>

#include <functional>
#include <memory>

class QProgressDialog;
class QWidget;

namespace ui {

// How a run over many rows tells how far it got: false asks it to stop.
using Progresso = std::function<bool(int feitas, int total)>;

// The progress of a long run in a screen. From `from` rows on, a window-modal dialog with
// "Cancelar" shows how far the run got (once it has lasted a moment); a run the operator
// cancels is told to stop. Pass it where a ui::Progresso is taken.
class ProgressoCancelavel
{
public:
    ProgressoCancelavel(QWidget *parent, const QString &objectName, const QString &title, const QString &text,
                        int from = 50);
    ~ProgressoCancelavel();

    bool operator()(int feitas, int total);
    bool cancelado() const { return m_cancelado; }
    void fechar();

private:
    QWidget *m_parent;
    QString m_objectName, m_title, m_text;
    int m_from;
    bool m_cancelado = false;
    std::unique_ptr<QProgressDialog> m_dialog;
};

} // namespace ui
