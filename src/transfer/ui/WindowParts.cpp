/*
 * Builds the controls and layouts that transfer windows have in common, and holds their helpers
 * for previews and file paths. The makers give each control its parent, which then owns it, and an
 * object name by which it can be found; placing it and connecting its signals is left to the
 * caller.
 */
#include "transfer/ui/WindowParts.h"

#include "core/FileTypes.h"
#include "core/NumberLists.h"
#include "core/RuntimeErrors.h"
#include "core/ui/CloseItem.h"
#include "core/ui/EscapeKey.h"
#include "core/ui/Picture.h"
#include "platform/UserFile.h"
#include "transfer/FilePreview.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

namespace WindowParts {

namespace {

class LinesTallPane : public QPlainTextEdit
{
public:
    LinesTallPane(QWidget *parent, int lines) : QPlainTextEdit(parent), m_lines(lines) {}

    QSize sizeHint() const override
    {
        // The height beyond the text itself: the widget's margins, and the document margin and the
        // frame, both counted twice for top and bottom. Leaving them out would cut into the last
        // line.
        const int margins = contentsMargins().top() + contentsMargins().bottom() +
                            2 * int(document()->documentMargin()) + 2 * frameWidth();
        return {QPlainTextEdit::sizeHint().width(), m_lines * fontMetrics().lineSpacing() + margins};
    }

private:
    int m_lines;
};

} // namespace

QComboBox *combo(QWidget *parent, const QString &name, const QStringList &items, int current, const QString &tip)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(name);
    box->addItems(items);
    // The entries must be in before this, as an index into an empty box selects nothing. No caller
    // can have connected to the new box yet, so the choice triggers no slot of theirs.
    box->setCurrentIndex(current);
    if (!tip.isEmpty())
        box->setToolTip(tip);
    return box;
}

QPushButton *button(QWidget *parent, const QString &name, const QString &caption, const QString &tip)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    if (!tip.isEmpty())
        b->setToolTip(tip);
    return b;
}

QToolButton *helpButton(QWidget *parent, const QString &tip)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QStringLiteral("bevHelp"));
    b->setIcon(HelpPicture());
    b->setFixedSize(26, 26);
    if (!tip.isEmpty())
        b->setToolTip(tip);
    return b;
}

void wireClose(QWidget *window, QPushButton *cancel)
{
    if (cancel)
        AnswerEscape(window, cancel);
    BindCloseItem(window);
}

QStringList separatorItems(bool withNothing)
{
    return GlobalModule::SeparatorLabels(withNothing ? 17 : 16);
}

std::optional<QString> preview(const QString &path, bool ignoreFirst, int maxLines,
                               const std::function<QString(const QString &, int)> &clean)
{
    // The pointer owns the file, so it is closed on every way out, the throw below included.
    const std::unique_ptr<QFile> file = OpenUserFileOrTell(path);
    if (!file)
        return std::nullopt;
    QString error;
    QString text = FilePreview::Lines(*file, ignoreFirst, maxLines, clean, &error);
    // A failed read is thrown rather than returned, so that an empty result keeps its one meaning:
    // the file was not opened and the user has been told.
    if (!error.isEmpty())
        throw RuntimeException(error.toStdString());
    return text;
}

QVBoxLayout *sampleAndPreview(QWidget *window, QLayout *settings, QWidget *sample, QWidget *select, QWidget *preview)
{
    // Giving the window to the constructor installs the layout on it, so the window must not have
    // one already.
    auto *main = new QVBoxLayout(window);
    main->setContentsMargins(20, 14, 20, 14);
    main->addLayout(settings);
    main->addWidget(sample);
    auto *selectRow = new QHBoxLayout;
    selectRow->addStretch();
    selectRow->addWidget(select);
    selectRow->addStretch();
    main->addLayout(selectRow);
    // The other rows have a stretch of 0, so extra height goes here until a caller adds stretching
    // rows of its own.
    main->addWidget(preview, 2);
    return main;
}

QPlainTextEdit *textPane(QWidget *parent, const QString &name, int lines)
{
    auto *pane = new LinesTallPane(parent, lines);
    pane->setObjectName(name);
    return pane;
}

QString textFilter()
{
    return FileTypes::filter(QStringLiteral("text/plain"));
}

bool samePath(const QString &a, const QString &b)
{
    auto canonical = [](const QString &p) {
        const QFileInfo info(p);
        const QString c = info.canonicalFilePath();
        // canonicalFilePath is empty for a file that does not exist, as with a save target not
        // written yet. Resolving the folder instead still matches two routes to one place, such as
        // a folder and a symbolic link to it.
        if (!c.isEmpty())
            return c;
        // A file not made yet: its folder's canonical path and its name.
        const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
        return (folder.isEmpty() ? info.absolutePath() : folder) + u'/' + info.fileName();
    };
    return canonical(a).compare(canonical(b), Qt::CaseInsensitive) == 0;
}

} // namespace WindowParts
