/*
 * Steps through a set of records with four buttons and shows the columns of the current one in
 * line edits bound to it. m_source supplies the position, the count and the text of each column,
 * and its keys come from a blocking query or from one run on another thread. Both ways, as well as
 * each successful move, end in showRecord(), which refills the bound fields. A generation number
 * keeps the end of an overtaken background query from changing what is shown.
 */
#include "database/ui/RecordNavigator.h"

#include "database/SqlQueryJob.h"
#include "database/SqlResultChunk.h"
#include "database/ui/StatementRunner.h"
#include "platform/Worker.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QToolButton>

namespace {

// An empty text selects the arrow; with a text the arrow argument is ignored.
QToolButton *navigatorButton(QWidget *parent, const char *name, Qt::ArrowType arrow, const QString &text,
                             const QString &tip)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(tip);
    // Clicking a button leaves the keyboard focus where it was.
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedSize(40, 25);
    if (text.isEmpty()) {
        button->setArrowType(arrow);
    } else {
        button->setText(text);
    }
    return button;
}

} // namespace

RecordNavigator::RecordNavigator(QWidget *parent) : QWidget(parent)
{
    btnFirst =
        navigatorButton(this, "btnFirst", Qt::NoArrow, QStringLiteral("|◀"), QStringLiteral("First record"));
    btnPrevious = navigatorButton(this, "btnPrevious", Qt::LeftArrow, {}, QStringLiteral("Previous record"));
    btnNext = navigatorButton(this, "btnNext", Qt::RightArrow, {}, QStringLiteral("Next record"));
    btnLast =
        navigatorButton(this, "btnLast", Qt::NoArrow, QStringLiteral("▶|"), QStringLiteral("Last record"));
    m_caption = new QLabel(this);
    m_caption->setObjectName(QStringLiteral("caption"));
    m_caption->setAlignment(Qt::AlignCenter);
    m_caption->setFrameShape(QFrame::StyledPanel);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(btnFirst);
    row->addWidget(btnPrevious);
    row->addWidget(m_caption, 1);
    row->addWidget(btnNext);
    row->addWidget(btnLast);

    connect(btnFirst, &QToolButton::clicked, this, [this] { moveTo(1, &RecordNavigator::MoveFirst); });
    // Record numbers start at 1, so from the first record this asks for 0. No range is checked
    // here; moveTo() depends on GoTo() returning false for a record it cannot reach.
    connect(btnPrevious, &QToolButton::clicked, this,
            [this] { moveTo(Position() - 1, &RecordNavigator::MovePrevious); });
    connect(btnNext, &QToolButton::clicked, this,
            [this] { moveTo(Position() + 1, &RecordNavigator::MoveNext); });
    connect(btnLast, &QToolButton::clicked, this,
            [this] { moveTo(RecordCount(), &RecordNavigator::MoveLast); });
}

RecordNavigator::~RecordNavigator() = default; // the runner ends a query still going

// Collects the keys on the runner's thread and installs them on the GUI thread, then calls done
// with whether the query ran to its end. Without a database it returns at once and done is not
// called.
void RecordNavigator::RunQueryInBackground(std::function<void(bool ran)> done)
{
    if (!m_db)
        return;
    if (!m_runner)
        m_runner = std::make_unique<StatementRunner>();
    // The earlier query has to be stopped before its job object is used for the next one.
    m_runner->stop();
    struct Run
    {
        std::vector<qint64> keys;
        bool ran = false;
    };
    auto run = std::make_shared<Run>();
    SqlQueryJob *job = &m_runner->job();
    // The query, its values and the path are copied here, so the other thread never touches
    // m_source or m_db.
    const QString keysSql = m_source.keysQuery();
    const QVariantList values = m_source.values();
    m_querying = true;
    // If run 1 is overtaken by run 2, the late end of run 1 carries 1 while m_generation is 2. It
    // is dropped, and m_querying stays true for run 2.
    const int generation = ++m_generation;
    m_runner->start(
        [run, job, keysSql, values, path = m_db->path()](StopToken &stop) {
            // With no query to run, ran stays false and the end handler installs an empty list of
            // keys.
            if (keysSql.isEmpty())
                return;
            const SqlQueryJob::Outcome outcome = job->Run(
                path, keysSql, stop, [](const QStringList &) {},
                [&](std::shared_ptr<const SqlResultChunk> rows) {
                    // Rows arrive in chunks and are appended in order; the key is the first column
                    // of each.
                    for (int r = 0; r < rows->rows(); ++r)
                        run->keys.push_back(rows->cell(r, 0).toLongLong());
                },
                SqlQueryJob::HeldBytesLimit, values);
            // A result cut short counts as failed, since a partial list of keys would give a wrong
            // record count and a wrong last record.
            run->ran = outcome.ok && !outcome.cut;
        },
        this,
        [this, run, generation, done = std::move(done)] {
            // An end a later run overtook (its signal was already under way) shows nothing.
            if (generation != m_generation)
                return;
            m_querying = false;
            m_source.setKeys(*m_db, run->ran ? std::move(run->keys) : std::vector<qint64>());
            showRecord();
            // Called last, so the callback already finds the new keys and the fields filled.
            if (done)
                done(run->ran);
        });
}

bool RecordNavigator::RunQuery()
{
    // A null database gives false without a query. The fields are refreshed either way, so they
    // match whatever m_source now holds.
    const bool ran = m_db && m_source.Run(*m_db);
    showRecord();
    return ran;
}

// Unlike the buttons, a move made by code emits no signal.
void RecordNavigator::GoToRecord(int number)
{
    if (m_source.GoTo(number))
        showRecord();
}

void RecordNavigator::setCaption(const QString &caption)
{
    m_caption->setText(caption);
}

QString RecordNavigator::caption() const
{
    return m_caption->text();
}

void RecordNavigator::bind(QLineEdit *field, const QString &column)
{
    // Read-only, and looking it: nothing typed here would ever be stored.
    field->setReadOnly(true);
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    field->setPalette(palette);
    // The pointer is kept and written to on each later refresh, so the field must live as long as
    // the navigator is used.
    m_fields.append({field, column});
    field->setText(m_source.Text(column));
}

// The signal goes out after the fields are filled, so a listener that reads them sees the new
// record.
void RecordNavigator::moveTo(int number, void (RecordNavigator::*announce)())
{
    // First on the first record is still a move the user asked for; an impossible one is not.
    if (!m_source.GoTo(number))
        return;
    showRecord();
    Q_EMIT(this->*announce)();
}

void RecordNavigator::showRecord()
{
    for (const auto &[field, column] : std::as_const(m_fields)) {
        field->setText(m_source.Text(column));
        // Setting a text puts the cursor at its end; moving it back shows the start of a text too
        // long for the field.
        field->setCursorPosition(0);
    }
}
