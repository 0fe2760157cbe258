#pragma once

#include "core/ReportLines.h"

#include <QAbstractListModel>

#include <memory>

class ReportFile;

// A report's lines as the rows of a read-only list: a row's text is made when the view asks
// for it, cut as ReportLines::shownLine cuts it, so a report of any size is shown at once
// and costs no more than its bytes; or the lines of a finished ReportFile, read from the file
// as they are shown.
class ReportLineModel : public QAbstractListModel
{
public:
    using QAbstractListModel::QAbstractListModel;

    // Shows `lines` in place of what the list held.
    void setLines(ReportLines lines);
    // Shows the lines of `file`, finished, in place of what the list held.
    void setFile(std::shared_ptr<const ReportFile> file);
    void clear() { setLines({}); }
    // The lines held in memory: empty while a file is shown.
    const ReportLines &lines() const { return m_lines; }
    // The file shown, if any.
    const std::shared_ptr<const ReportFile> &file() const { return m_file; }
    // The row of the line with the most bytes, 0 when there is none.
    int longestRow() const;
    // Adds `text` after the lines. Views hear of the rows it makes at the next showAppended(),
    // so that the many small appends between two turns of the event loop cost one notice.
    void append(QStringView text);
    void showAppended();

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    ReportLines m_lines;
    std::shared_ptr<const ReportFile> m_file;
    int m_rowsShown = 0; // the rows views know of
    bool m_appended = false;
};
