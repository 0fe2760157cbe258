#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class QTextToSpeech;

namespace scripting {

// The system's speech for scripts. Each text waits until the texts before it have been
// spoken, so speech in progress is never cut off. The speech engine starts when first asked
// for; where no engine or voice is installed, say() tells why instead of staying silent.
class SpeechQueue
{
public:
    SpeechQueue();
    ~SpeechQueue();

    // The empty text when `text` is being spoken or waits its turn, else why no voice can speak it.
    QString say(const QString &text);

private:
    void next();

    std::unique_ptr<QTextToSpeech> m_speech;
    QStringList m_waiting;
};

} // namespace scripting
