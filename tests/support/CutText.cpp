/*
 * Measures the text of a window's visible widgets against the room they have and returns a sorted
 * list of what does not fit. CutTexts looks at the window as it stands, then switches each stacked
 * widget through its other pages and looks again after each switch. Each look settles pending
 * layouts first, because the checks compare actual widths and heights, and then sends buttons,
 * labels and item views to their own checks. The findings gather in one shared set, so a control
 * that stays visible across several pages is reported once.
 */
#include "support/CutText.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QStackedWidget>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QTreeView>

namespace {

// Far more rows than any window shows at its default size.
constexpr int kRowsLooked = 300;

// The text as drawn: "&Save" shows "Save", "&&" shows "&".
QString withoutMnemonic(const QString &text)
{
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Skips the marker and takes the character after it unseen, so "A&&B" gives "A&B". An
        // ampersand at the very end has nothing to mark and is kept.
        if (text.at(i) == u'&' && i + 1 < text.size())
            ++i;
        shown += text.at(i);
    }
    return shown;
}

QString nameOf(const QWidget *control)
{
    return control->objectName().isEmpty() ? QString::fromLatin1(control->metaObject()->className())
                                           : control->objectName();
}

QString finding(const QWidget *control, const QString &text, const char *why)
{
    // One arg() call with three values fills the places in a single pass, so a "%1" inside the
    // control's text is not replaced in turn.
    return QStringLiteral("%1: \"%2\" (%3)").arg(nameOf(control), text, QLatin1String(why));
}

void lookAtButton(const QAbstractButton *button, QSet<QString> &found)
{
    const QString text = withoutMnemonic(button->text());
    if (text.isEmpty())
        return;
    int needed = 0;
    if (const auto *push = qobject_cast<const QPushButton *>(button)) {
        // The push button's own size hint has a style minimum far wider than short captions.
        const QStyle *style = push->style();
        // With a caption 40 wide, a button margin of 6 and a frame of 2, this needs 40 + 6 + 2 * 2
        // = 50; a 16 pixel icon then raises it to 70.
        needed = push->fontMetrics().horizontalAdvance(text) +
                 style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, push) +
                 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, push);
        if (!push->icon().isNull())
            needed += push->iconSize().width() + 4;
        if (push->menu())
            needed += style->pixelMetric(QStyle::PM_MenuButtonIndicator, nullptr, push);
    } else if (const auto *tool = qobject_cast<const QToolButton *>(button);
               tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly) {
        // The caption is not drawn in this style, so it cannot be cut.
        return;
    } else {
        needed = button->sizeHint().width();
    }
    if (button->width() < needed)
        found.insert(finding(button, text, "button too narrow"));
}

void lookAtLabel(const QLabel *label, QSet<QString> &found)
{
    if (label->text().isEmpty() || !label->pixmap().isNull())
        return;
    if (label->wordWrap()) {
        // The height wrapped text needs depends on the width the label has now, so the plain size
        // hint would not do here.
        if (label->height() < label->heightForWidth(label->width()))
            found.insert(finding(label, label->text(), "wrapped text too low"));
    } else if (label->width() < label->sizeHint().width()) {
        found.insert(finding(label, label->text(), "label too narrow"));
    }
}

QHeaderView *headerOf(const QAbstractItemView *view)
{
    if (const auto *tree = qobject_cast<const QTreeView *>(view))
        return tree->header();
    if (const auto *table = qobject_cast<const QTableView *>(view))
        return table->horizontalHeader();
    // Other views, such as lists, have no header; the caller then checks their items against the
    // right edge instead.
    return nullptr;
}

void lookAtHeadings(const QAbstractItemView *view, const QHeaderView *header, QSet<QString> &found)
{
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    // Section positions below are in viewport coordinates too, so horizontal scrolling is already
    // counted in them.
    const int edge = header->viewport()->width();
    for (int section = 0; section < header->count(); ++section) {
        if (header->isSectionHidden(section))
            continue;
        const QString text = view->model()->headerData(section, Qt::Horizontal).toString();
        if (text.trimmed().isEmpty())
            continue;
        // The margin counts on both sides: text 50 wide with a margin of 4 needs 58, so a section
        // of 57 is reported and one of 58 is not.
        const int needed = header->fontMetrics().size(0, text).width() + 2 * margin;
        if (header->sectionSize(section) < needed)
            found.insert(finding(view, text, "heading elided"));
        else if (header->sectionViewportPosition(section) + header->sectionSize(section) > edge)
            found.insert(finding(view, text, "heading past the right edge"));
    }
}

// The rows of `view` top first, a tree's rows in the order they show with every branch open.
QList<QModelIndex> rowsOf(QAbstractItemView *view)
{
    QList<QModelIndex> rows;
    const QAbstractItemModel *model = view->model();
    if (auto *tree = qobject_cast<QTreeView *>(view)) {
        // indexBelow() steps only through rows whose branches are open, so the tree must be
        // expanded before the walk.
        tree->expandAll();
        for (QModelIndex row = model->index(0, 0, tree->rootIndex());
             row.isValid() && rows.size() < kRowsLooked; row = tree->indexBelow(row))
            rows.append(row);
        return rows;
    }
    for (int row = 0; row < model->rowCount(view->rootIndex()) && row < kRowsLooked; ++row)
        rows.append(model->index(row, 0, view->rootIndex()));
    return rows;
}

bool columnHidden(const QAbstractItemView *view, int column)
{
    if (const auto *tree = qobject_cast<const QTreeView *>(view))
        return tree->isColumnHidden(column);
    if (const auto *table = qobject_cast<const QTableView *>(view))
        return table->isColumnHidden(column);
    // Any other view is taken to show column 0 alone.
    return column > 0;
}

void lookAtItems(QAbstractItemView *view, bool headingsShown, QSet<QString> &found)
{
    const int edge = view->viewport()->width();
    for (const QModelIndex &row : rowsOf(view)) {
        for (int column = 0; column < view->model()->columnCount(row.parent()); ++column) {
            if (columnHidden(view, column))
                continue;
            const QModelIndex item = row.siblingAtColumn(column);
            const QString text = item.data().toString();
            const QRect rect = view->visualRect(item);
            // An item without a valid rectangle has no place in the view, so there is no width to
            // compare.
            if (text.trimmed().isEmpty() || !rect.isValid())
                continue;
            const int needed = view->sizeHintForIndex(item).width();
            if (view->textElideMode() != Qt::ElideNone && rect.width() < needed)
                found.insert(finding(view, text, "item elided"));
            // Under headings a column past the edge is reported by its heading.
            else if (!headingsShown && rect.left() + needed > edge)
                found.insert(finding(view, text, "item past the right edge"));
        }
    }
}

void lookAtView(QAbstractItemView *view, QSet<QString> &found)
{
    if (!view->model())
        return;
    const QHeaderView *header = headerOf(view);
    const bool headingsShown = header && header->isVisible();
    if (headingsShown)
        lookAtHeadings(view, header, found);
    lookAtItems(view, headingsShown, found);
}

void lookAtShown(QWidget *window, QSet<QString> &found)
{
    // Pages just made current lay themselves out on posted events.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QApplication::processEvents();
    for (QWidget *control : window->findChildren<QWidget *>()) {
        // Pages that are not current are hidden and skipped here, which is why CutTexts has to
        // switch to them.
        if (!control->isVisible())
            continue;
        if (auto *button = qobject_cast<QAbstractButton *>(control))
            lookAtButton(button, found);
        else if (auto *label = qobject_cast<QLabel *>(control))
            lookAtLabel(label, found);
        else if (auto *view = qobject_cast<QAbstractItemView *>(control))
            lookAtView(view, found);
    }
}

} // namespace

QStringList CutTexts(QWidget *window)
{
    QSet<QString> found;
    lookAtShown(window, found);
    // A tab widget keeps its pages in a stacked widget of its own, so this search finds tabs as
    // well.
    for (QStackedWidget *stack : window->findChildren<QStackedWidget *>()) {
        const int shown = stack->currentIndex();
        for (int page = 0; page < stack->count(); ++page) {
            if (page == shown)
                continue;
            stack->setCurrentIndex(page);
            lookAtShown(window, found);
        }
        // Put back before the next stack's turn, so each stack is looked at with the earlier ones
        // on their first pages.
        stack->setCurrentIndex(shown);
    }
    QStringList sorted(found.begin(), found.end());
    // A set has no fixed order; sorting makes the result the same from run to run.
    sorted.sort();
    return sorted;
}
