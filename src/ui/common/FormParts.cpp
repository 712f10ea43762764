#include "FormParts.h"

#include <QLabel>
#include <QLineEdit>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QValidator>

namespace ui {

namespace {
class CharacterLimit : public QValidator
{
public:
    CharacterLimit(int characters, bool upperCase, QObject *parent)
        : QValidator(parent), m_characters(characters), m_upperCase(upperCase)
    {
    }
    State validate(QString &input, int &pos) const override
    {
        if (m_upperCase)
            input = input.toUpper(); // some letters grow (ß gives SS): the limit still holds
        // The box's own unit limit may have cut a pair in two: drop the half.
        if (!input.isEmpty() && input.back().isHighSurrogate())
            input.chop(1);
        if (characterCount(input) > m_characters) {
            qsizetype units = 0;
            for (int c = 0; c < m_characters && units < input.size(); ++c)
                units += (input[units].isHighSurrogate() && units + 1 < input.size()) ? 2 : 1;
            input.truncate(units);
        }
        pos = std::min<int>(pos, static_cast<int>(input.size()));
        return Acceptable;
    }

private:
    int m_characters;
    bool m_upperCase;
};
} // namespace

int characterCount(const QString &text)
{
    int n = 0;
    for (qsizetype i = 0; i < text.size(); ++i, ++n)
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
    return n;
}

void limitCharacters(QLineEdit *edit, int characters, bool upperCase)
{
    // Two units hold any character: the box cuts no further than the validator will.
    edit->setMaxLength(2 * characters);
    edit->setValidator(new CharacterLimit(characters, upperCase, edit));
}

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
