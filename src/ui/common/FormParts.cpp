#include "FormParts.h"

#include <QLabel>
#include <QLineEdit>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>

namespace ui {

QLabel *titleLabel(QWidget *parent, const QString &objectName, const QString &text, int pointSize)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(objectName);
    QFont font = label->font();
    font.setPointSize(pointSize);
    font.setBold(true);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
    return label;
}

QPushButton *titleCloseButton(QWidget *parent, const QString &objectName)
{
    auto *button = new QPushButton(QStringLiteral("X"), parent);
    button->setObjectName(objectName);
    button->setAccessibleName(QStringLiteral("Fechar"));
    button->setToolTip(QStringLiteral("Fechar"));
    button->setAutoDefault(false);
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedSize(30, 26);
    return button;
}

QPushButton *namedButton(QWidget *parent, const QString &objectName, const QString &caption)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(objectName);
    button->setAccessibleName(caption);
    return button;
}

QTableView *listGrid(QWidget *parent, const QString &objectName, const QString &accessibleName)
{
    auto *grid = new QTableView(parent);
    grid->setObjectName(objectName);
    grid->setAccessibleName(accessibleName);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
    return grid;
}

void showState(QLabel *label, const QString &caption, const QString &text)
{
    label->setText(text);
    const QString spoken = text.simplified();
    label->setAccessibleName(spoken.isEmpty() ? caption : caption + QStringLiteral(": ") + spoken);
}

QLineEdit *captionedEdit(QWidget *parent, QLabel *&caption, const QString &captionName, const QString &text,
                         const QString &editName)
{
    caption = new QLabel(text, parent);
    caption->setObjectName(captionName);
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(editName);
    caption->setBuddy(edit);
    edit->setAccessibleName(text);
    return edit;
}

} // namespace ui
