#pragma once

#include "platform/HttpClient.h"

#include <QEventLoop>

// A GET read from a socket of its own on the calling thread, for work that must answer its
// user while it waits and end at once when asked (a script's GetHTTP), and behind
// HttpClient::get. Qt's manager leaves the transfer to its network thread, which reads a
// reply's head without any bound and which the manager waits for when it goes: a server that
// sends header lines without end kept that thread busy, memory growing, and a stopped request
// took seconds to end. Here every part of the reply is bounded where it is read: the head,
// each chunk line, the body, the total time.
//
// While it waits, the thread's event loop turns with `events` (user input too, unless they
// exclude it), and `whileWaiting`, when given, is asked every HttpClient::WaitCheckMs: true
// ends the request at once (its error says it was stopped); what it throws ends the request
// and passes on to the caller. Redirects are followed only within the URL's scheme, at most
// ten; one that is not followed, or names no Location, ends the request with a Redirect
// failure. No proxy is used and no compressed encoding is asked for, so nothing is inflated.
// The reply's body comes back whatever its status. A reply that
// began but had not ended in time is a SlowReply, one that never began a TimedOut.
namespace DirectHttpGet {

HttpResponse get(const QUrl &url, qint64 maxBytes, const HttpHeaders &headers, int timeoutMs,
                 const HttpClient::WaitCheck &whileWaiting,
                 QEventLoop::ProcessEventsFlags events = QEventLoop::AllEvents);

} // namespace DirectHttpGet
