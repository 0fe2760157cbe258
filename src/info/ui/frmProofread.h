#pragma once

#include "core/ui/ToolWindow.h"

#include <QString>

#include <functional>
#include <memory>

class QPushButton;
class QTextEdit;
class QTextToSpeech;
class QToolButton;

// What the proofreader speaks through: the system's speech, or a test's stand-in.
class Speaker
{
public:
    virtual ~Speaker() = default;
    // Cuts off any speech in progress and starts speaking `text`. The empty text when the
    // speech started, else why no voice can speak it.
    virtual QString say(const QString &text) = 0;
    virtual void stop() = 0;

    // Called when the speech say() started has ended without stop(): spoken to its end
    // (`failure` empty) or cut off by the speech system, with why. The system may report one
    // failure more than once (no audio device, then the format it cannot play).
    std::function<void(const QString &failure)> ended;
};

// "Proofreader": reads a typed, pasted, loaded or dropped text aloud.
class frmProofread : public ToolWindow
{
    Q_OBJECT

public:
    explicit frmProofread(QWidget *parent = nullptr);
    ~frmProofread() override;

    static void Register();

    void setSpeaker(std::unique_ptr<Speaker> speaker);
    // A dropped file's text replaces the text, as Load does.
    void txtText_DropObject(const QString &path);

private:
    void txtText_TextChange();
    void btnOpen_Action();
    void btnCopy_Action();
    void btnPaste_Action();
    void btnClear_Action();
    void btnSpeak_Action();
    void btnStop_Action();
    // The speech ended: Stop goes, and the first failure of a press is told, the others not.
    void speechEnded(const QString &failure);
    void bevHelp_Action();
    void loadFile(const QString &path);

    std::unique_ptr<Speaker> m_speaker;
    QTextEdit *txtText;
    QPushButton *btnOpen;
    QPushButton *btnCopy;
    QPushButton *btnPaste;
    QPushButton *btnClear;
    QPushButton *btnSpeak;
    QPushButton *btnStop;
    QToolButton *bevHelp;
    bool m_speaking = false; // since Speak, until the speech ends or Stop
};
