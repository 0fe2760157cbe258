/*
 * Turns each change of the search choices into SQL and hands it to the browser page at once. The
 * constructor wires the five inputs to BuildSQL, which gathers them into a Choice, keeps the
 * statements built from it in m_statements and passes the search one to apply. The All button
 * sends the unfiltered companion statement from the same build instead. Showing and hiding are
 * reported by signal, so the browser can follow the window's state.
 */
#include "database/ui/frmSearch.h"

#include "core/ErrorReporting.h"
#include "database/ui/frmDataBrowser.h"

#include <QComboBox>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

namespace {

// Hands the widget back, so creation, naming and placing fit in one assignment. The parent given
// to the widget's constructor owns it.
template <typename W> W *place(W *widget, const char *name, const QRect &geometry, const QString &tip = {})
{
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(geometry);
    widget->setToolTip(tip);
    return widget;
}

} // namespace

frmSearch::frmSearch(frmDataBrowser *browser) : QWidget(browser, Qt::Tool), m_browser(browser)
{
    setObjectName(QStringLiteral("frmSearch"));
    setWindowTitle(QStringLiteral("Search"));
    resize(600, 80);
    setMinimumSize(64, 64);
    popField = place(new QComboBox(this), "popField", QRect(20, 11, 193, 24), QStringLiteral("Select field"));
    popFilter =
        place(new QComboBox(this), "popFilter", QRect(231, 11, 138, 24), QStringLiteral("Select filter"));
    // BuildSQL passes on the bare index of this list, so the order of FilterItems has to agree
    // with the values of BrowserSearch such as Contains.
    popFilter->addItems(BrowserSearch::FilterItems());
    popFilter->setCurrentIndex(BrowserSearch::Contains);
    txtSearchTerm = place(new QLineEdit(this), "txtSearchTerm", QRect(387, 11, 193, 24),
                          QStringLiteral("Enter search term"));
    Label1 = place(new QLabel(QStringLiteral("Sort By:"), this), "Label1", QRect(20, 47, 60, 20));
    popOrder = place(new QComboBox(this), "popOrder", QRect(81, 45, 193, 24),
                     QStringLiteral("Select field to sort by"));
    popDirection = place(new QComboBox(this), "popDirection", QRect(286, 45, 100, 24),
                         QStringLiteral("Select sort order"));
    // BuildSQL takes index 1 as descending, so these two must keep their order.
    popDirection->addItems({QStringLiteral("Ascending"), QStringLiteral("Descending")});
    btnSearch = place(new QPushButton(QStringLiteral("Search"), this), "btnSearch", QRect(408, 45, 80, 24),
                      QStringLiteral("Search for term"));
    btnAll = place(new QPushButton(QStringLiteral("All"), this), "btnAll", QRect(500, 45, 80, 24));
    for (QPushButton *button : {btnSearch, btnAll})
        button->setAutoDefault(false);

    // Connected only after the filter and direction lists are filled, so filling them here starts
    // no search.
    connect(popField, &QComboBox::currentIndexChanged, this, &frmSearch::BuildSQL);
    connect(popFilter, &QComboBox::currentIndexChanged, this, &frmSearch::BuildSQL);
    connect(txtSearchTerm, &QLineEdit::textChanged, this, &frmSearch::BuildSQL);
    connect(popOrder, &QComboBox::currentIndexChanged, this, &frmSearch::BuildSQL);
    connect(popDirection, &QComboBox::currentIndexChanged, this, &frmSearch::BuildSQL);
    connect(btnSearch, &QPushButton::clicked, this, &frmSearch::btnSearch_Action);
    connect(btnAll, &QPushButton::clicked, this, &frmSearch::btnAll_Action);
}

void frmSearch::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A spontaneous event comes from the window system, as when the window is minimised or
    // restored, and isn't reported as a showing.
    if (!event->spontaneous())
        Q_EMIT visibilityChanged(true);
}

void frmSearch::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // However it goes away (its close button, the browser's button, the browser closing),
    // the browser learns that it is no longer shown.
    if (!event->spontaneous())
        Q_EMIT visibilityChanged(false);
}

void frmSearch::BuildSQL()
{
    GlobalModule::Trap("17E", [&] {
        BrowserSearch::Choice choice;
        choice.table = m_browser->TABLE;
        choice.field = popField->currentText();
        choice.filter = popFilter->currentIndex();
        choice.term = txtSearchTerm->text();
        choice.sortField = popOrder->currentText();
        choice.descending = popDirection->currentIndex() == 1;
        const auto built = BrowserSearch::BuildSQL(choice);
        // Choices that give no statement leave the last good ones, and the rows in the browser, as
        // they are.
        if (!built)
            return;
        m_statements = *built;
        btnSearch->setToolTip(QStringLiteral("Execute SQL: \"") + m_statements.shown + QLatin1Char('"'));
        apply(m_statements.search);
    });
}

void frmSearch::btnSearch_Action()
{
    GlobalModule::Trap("366", [&] { BuildSQL(); });
}

void frmSearch::btnAll_Action()
{
    // BuildSQL applies the search statement first; the second apply then replaces it, so the
    // browser ends on all rows.
    GlobalModule::Trap("367", [&] {
        BuildSQL();
        apply(m_statements.all);
    });
}

void frmSearch::apply(const BrowserSearch::Query &query)
{
    // The statements are empty until a first build succeeds, and then nothing is sent.
    if (!query.sql.isEmpty())
        m_browser->ApplyQuery(m_browser->TABLE, query);
}
