/*
 * Speaks texts one after another: say puts each at the end of a list, and next hands the first to
 * the speech engine whenever that is ready. The engine is made at the first text, and say returns
 * the reason when nothing can speak, or an empty string once the text is queued.
 */
#include "scripting/SpeechQueue.h"

#include <QTextToSpeech>

namespace scripting {

SpeechQueue::SpeechQueue() = default;

SpeechQueue::~SpeechQueue() = default;

QString SpeechQueue::say(const QString &text)
{
    if (QTextToSpeech::availableEngines().isEmpty())
        return QStringLiteral(
            "No speech engine is installed on this computer, so the text cannot be spoken.");
    if (!m_speech) {
        m_speech = std::make_unique<QTextToSpeech>();
        QObject::connect(m_speech.get(), &QTextToSpeech::stateChanged, m_speech.get(),
                         [this](QTextToSpeech::State state) {
                             if (state == QTextToSpeech::Ready)
                                 next();
                         });
    }
    if (m_speech->state() == QTextToSpeech::Error || m_speech->availableVoices().isEmpty()) {
        const QString why = m_speech->errorString();
        return QStringLiteral("No voice can speak the text: %1")
            .arg(why.isEmpty() ? QStringLiteral("the speech engine has no voice.") : why);
    }
    m_waiting.append(text);
    // An engine that is not ready yet gets the text later, through the stateChanged handler.
    if (m_speech->state() == QTextToSpeech::Ready)
        next();
    return {};
}

void SpeechQueue::next()
{
    if (!m_waiting.isEmpty())
        m_speech->say(m_waiting.takeFirst());
}

} // namespace scripting
