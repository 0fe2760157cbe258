#pragma once

#include "platform/HttpClient.h"

#include <QString>
#include <QUrl>

// The requests the program sends to the data service and how their failures read.
namespace ServiceExchange {

// Every request carries this browser identification.
HttpHeaders Headers();

// How long the catalogue refresh and the main window's update wait for a page. Tests shorten it.
inline int TimeoutMs = 20000;
// How long the wizard's download of a whole history may take before it gives up.
inline int DownloadTimeoutMs = 120000;

// The most a reply may hold. The catalogue's changes are a few hundred short lines; a
// lottery's whole history, drawn twice a day for a century, is some 4 MB.
inline constexpr qint64 CatalogueMaxBytes = 2'000'000;
inline constexpr qint64 DrawingsMaxBytes = 16'000'000;

// "<base>nt-08.php?D=<date>": catalogue entries added or changed since `lastUpdate`.
QUrl CatalogueUrl(const QString &lastUpdate);
// "<base>rdtf2-070400.php?T=<table>&D=<date>": drawings of `table` after `date`, or "ALL".
QUrl DrawingsUrl(const QString &table, const QString &date);

// What went wrong, in one sentence for the user: a time-out, a refused connection, an unknown
// host (or none set up), an HTTP status, a redirect not followed, a reply that was malformed,
// broke off or did not end in time, or the transport's own words. `url` names the host (the
// address asked last: after a redirect, the one that did not answer), `waitedMs` the time the
// request had (TimeoutMs when not given).
QString FailureReason(HttpFailure failure, int status, const QString &error, const QUrl &url,
                      int waitedMs = 0);
// The sentence for a page that arrived but is not a success page.
QString NotSuccessReason();
// The service was reached, but what it sent cannot be read: no well-formed HTTP reply, broken
// off, past its limit, or not a success page (HttpFailure::None for a reply that arrived
// whole). A reply too slow to end (HttpFailure::SlowReply) is told as that.
bool ReplyDamaged(HttpFailure failure);

// The drawings and the catalogue are asked for on the window thread, which waits for the
// reply without taking the user's input while the web client reads it on its own thread.
HttpResponse Get(const QUrl &url, qint64 maxBytes);

// While the data service has no real host (GlobalModule::DataServiceSetUp), nothing is asked of
// it: the user is told so once, and how drawings get in without it.
QString NoServiceSentence();
QString ImportAdvice();

} // namespace ServiceExchange
