#pragma once

#include <QList>

class QWidget;

namespace ui {

// The controls of a window that Tab can reach (focusable, shown and enabled; a compound
// control such as a spin box counts once), in reading order: top to bottom by their place
// in the window, rows of controls whose tops lie within a few pixels read left to right.
QList<QWidget *> readingOrder(QWidget *window);

// Puts the window's Tab chain, and so Enter-as-Tab too, in reading order. Runs when a
// window is shown (ui::Tela does it) and again after a window builds controls while shown.
void tabInReadingOrder(QWidget *window);

} // namespace ui
