/*
 * Makes a line edit take upper-case text up to a given length, through ui::limitCharacters.
 */
#include "CaixaAlta.h"

#include "ui/common/FormParts.h"

namespace acesso {

void makeUpperCaseEdit(QLineEdit *edit, int maxLength)
{
    ui::limitCharacters(edit, maxLength, ui::TextCase::Upper);
}

} // namespace acesso
