/*
 * Answers a web path from a fixed table: the path is cut to its topic, compared with the rows in
 * order, and the first equal row becomes a Local with its help page, its notice or both. A path
 * that equals no row still gets a notice, so the caller has something to show for every path.
 */
#include "core/WebTopics.h"

namespace WebTopics {

namespace {

// A null helpPage or notice becomes an empty string in Local, so each row needs at least one of
// the two or the user would be told nothing.
struct Entry
{
    // Compared whole and case-sensitively, fragment included. That is why a folder address and its
    // index.html need a row each.
    QStringView path;
    const char *helpPage;
    const char *notice;
};

// clang-format off
const Entry kEntries[] = {
    {u"/QV/faqs.html", "08-Appendices/04-Frequently Asked Questions.html", nullptr},
    {u"/QV/faqs.html#strategy", "09-Tutorials/07-Strategy Tips.html", nullptr},
    {u"/QV/TUTORIALS/manualentry.html", "09-Tutorials/01-Entering Past Drawings by Hand.html", nullptr},
    {u"/QV/TUTORIALS/import.html", "09-Tutorials/02-Importing Drawings.html", nullptr},
    {u"/QV/TUTORIALS/deleterecord.html", "09-Tutorials/03-Deleting a Drawing.html", nullptr},
    {u"/QV/TUTORIALS/howtoupdate.html", "09-Tutorials/04-Updating a Lottery.html", nullptr},
    {u"/QV/TUTORIALS/virtuallotteries.html", "09-Tutorials/05-Setting Up a Virtual Lottery.html", nullptr},
    {u"/QV/TUTORIALS/webscraping.html", "09-Tutorials/06-Reading Drawings from a Web Page.html", nullptr},
    {u"/QV/TUTORIALS/quicktutorial.html", "01-Quick Tutorial.html", nullptr},
    {u"/QV/playslip_troubleshooter/index.html", "06-Utilities/06-Playslips/06-Playslip Troubleshooter.html", nullptr},
    {u"/QV/playslip_troubleshooter/", "06-Utilities/06-Playslips/06-Playslip Troubleshooter.html", nullptr},
    {u"/QV/gambling_help.html", "08-Appendices/05-Playing Responsibly.html", nullptr},
    {u"/QV/PLAYSLIPS/", "06-Utilities/06-Playslips/04-Playslip Setup Wizard/01-Overview.html",
     "No playslip definitions are published for this copy of Quorvane. The Playslip Setup Wizard makes one for "
     "your own slip; its help page follows."},
    {u"/QV/Help/index.html", "00-Program Overview.html",
     "The help of this copy of Quorvane is in English only. The English help follows."},
    {u"/QV/support.html", "08-Appendices/04-Frequently Asked Questions.html",
     "This copy of Quorvane has no support web page. The help describes every window, and the Frequently Asked "
     "Questions, which follow, answer the common ones."},
    {u"/QV/QVV8support.html", "08-Appendices/04-Frequently Asked Questions.html",
     "This copy of Quorvane has no support service to contact. The help describes every window, and the "
     "Frequently Asked Questions, which follow, answer the common ones."},
    {u"/QV/releasehistory.html", nullptr,
     "This copy of Quorvane has no version history page. Help > About Quorvane shows the version you have."},
    {u"/QV/releasehistory.html#V", nullptr,
     "This copy of Quorvane has no page of what is new. Help > About Quorvane shows the version you have."},
};
// clang-format on

// The page of what is new names the version in its fragment ("#V8.6.1"): one topic for all.
QStringView withoutVersion(QStringView path)
{
    // Keeps the "#V" and drops what follows: "/QV/releasehistory.html#V8.6.1" becomes
    // "/QV/releasehistory.html#V", which has its own row. The search is for a capital V, so
    // "#strategy" passes through uncut. The result is a view into the caller's text, valid only as
    // long as that text.
    const qsizetype fragment = path.indexOf(u"#V");
    return fragment < 0 ? path : path.first(fragment + 2);
}

} // namespace

Local LocalFor(QStringView path)
{
    const QStringView topic = withoutVersion(path);
    // An unknown fragment does not fall back to its page: "/QV/faqs.html#other" differs from the
    // "/QV/faqs.html" row and ends at the general notice below.
    for (const Entry &entry : kEntries)
        if (entry.path == topic)
            return {entry.helpPage ? QString::fromUtf8(entry.helpPage) : QString(),
                    entry.notice ? QString::fromUtf8(entry.notice) : QString()};
    return {QString(),
            QStringLiteral("This copy of Quorvane has no web site: its help (Help > Help (English)) "
                           "describes every window.")};
}

} // namespace WebTopics
