/*
 * A callable progress reporter that creates its QProgressDialog only once a call's total exceeds
 * the threshold, keeps it up to date, and latches cancellation; fechar or destruction destroys the
 * dialog.
 */
#include "Progresso.h"

#include <QApplication>
#include <QProgressDialog>

namespace ui {

ProgressoCancelavel::ProgressoCancelavel(QWidget *parent, const QString &objectName, const QString &title,
                                         const QString &text, int from)
    : m_parent(parent), m_objectName(objectName), m_title(title), m_text(text), m_from(from)
{
}

ProgressoCancelavel::~ProgressoCancelavel() = default;

bool ProgressoCancelavel::operator()(int feitas, int total)
{
    // Strictly above: with from 50, a total of 50 shows nothing and 51 creates the dialog, once.
    if (total > m_from && !m_dialog) {
        m_dialog = std::make_unique<QProgressDialog>(m_text, QStringLiteral("Cancelar"), 0, total, m_parent);
        m_dialog->setObjectName(m_objectName);
        m_dialog->setWindowTitle(m_title);
        m_dialog->setAccessibleName(m_title);
        m_dialog->setWindowModality(Qt::WindowModal);
        // Appears only after 300 milliseconds.
        m_dialog->setMinimumDuration(300);
    }
    if (m_dialog) {
        // One dialog may follow several stages of a run (rows read, then laid out).
        if (m_dialog->maximum() != total)
            m_dialog->setMaximum(total);
        m_dialog->setValue(feitas); // lets the dialog's Cancelar be pressed
        // Latched: every later call returns false.
        if (m_dialog->wasCanceled())
            m_cancelado = true;
    }
    return !m_cancelado;
}

void ProgressoCancelavel::fechar() { m_dialog.reset(); }

} // namespace ui
