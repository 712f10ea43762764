#include "TabOrder.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <algorithm>

namespace ui {

namespace {

// Tops within this distance are one row: a button beside an edit sits a few pixels lower.
constexpr int kRowTolerance = 8;

QWidget *deepestProxy(QWidget *w)
{
    QWidget *proxy = w->focusProxy();
    while (proxy && proxy->focusProxy() && proxy->focusProxy() != proxy)
        proxy = proxy->focusProxy();
    return proxy;
}

bool takesTab(QWidget *w, QWidget *window)
{
    return w->window() == window && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->isVisibleTo(window)
           && w->isEnabled() && !qobject_cast<QComboBox *>(w->parentWidget());
}

} // namespace

QList<QWidget *> readingOrder(QWidget *window)
{
    // Screens change what they show while being shown: their places are taken once laid out.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);

    struct Placed
    {
        QWidget *control;
        QPoint at;
    };
    QList<Placed> placed;
    const QList<QWidget *> all = window->findChildren<QWidget *>();
    for (QWidget *w : all) {
        if (!takesTab(w, window))
            continue;
        if (w->focusProxy())
            continue; // its proxy is the stop
        // A control that hands its focus to an inner part (a spin box to its edit) is the one
        // placed and ordered; the inner part is where Tab lands.
        QWidget *control = w;
        for (QWidget *a = w->parentWidget(); a && a != window; a = a->parentWidget())
            if (deepestProxy(a) == w)
                control = a;
        placed.append({control, control->mapTo(window, QPoint(0, 0))});
    }
    std::stable_sort(placed.begin(), placed.end(), [](const Placed &a, const Placed &b) {
        return a.at.y() != b.at.y() ? a.at.y() < b.at.y() : a.at.x() < b.at.x();
    });
    QList<QWidget *> order;
    order.reserve(placed.size());
    for (auto row = placed.begin(); row != placed.end();) {
        const int top = row->at.y();
        auto end = std::find_if(row, placed.end(), [top](const Placed &p) { return p.at.y() > top + kRowTolerance; });
        std::stable_sort(row, end, [](const Placed &a, const Placed &b) { return a.at.x() < b.at.x(); });
        for (auto it = row; it != end; ++it)
            order.append(it->control);
        row = end;
    }
    return order;
}

void tabInReadingOrder(QWidget *window)
{
    const QList<QWidget *> order = readingOrder(window);
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order.at(i - 1), order.at(i));
}

} // namespace ui
