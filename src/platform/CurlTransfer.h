#pragma once

#include "platform/HttpClient.h"

#include <functional>
#include <memory>

// One GET on libcurl, on a thread of its own, with the web client's bounds (HttpClient.h) as
// libcurl's options and callbacks: the head checked and counted in the header callback
// (HttpHeadLines), the body bound in the write callback, Stop through the progress callback.
// The thread waits in curl_multi_poll, which stop() wakes, so a stopped GET ends at once
// whatever the server does. What libcurl ends with is told in the client's own words and
// failure kinds.
class CurlTransfer
{
public:
    using Notice = std::function<void()>;

    // Starts the GET at once. `ended` is called once, on the transfer's thread, when it has
    // ended; `progressed`, when given, there too each time body bytes came.
    CurlTransfer(const QUrl &url, qint64 maxBytes, const HttpHeaders &headers, int timeoutMs, Notice ended,
                 Notice progressed = {});
    // Stops the transfer if it still runs and waits for its thread, which ends at once.
    ~CurlTransfer();
    CurlTransfer(const CurlTransfer &) = delete;
    CurlTransfer &operator=(const CurlTransfer &) = delete;

    // Asks the transfer to end; its response then says it was stopped.
    void stop();
    bool hasEnded() const;
    // The body's bytes taken so far, and the length its head announced (-1 while unknown).
    qint64 received() const;
    qint64 expected() const;
    // Once it has ended: what it brought back.
    HttpResponse takeResponse();

    struct Run;

private:
    std::unique_ptr<Run> m_run;
};
