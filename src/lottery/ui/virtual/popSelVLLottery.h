#pragma once

#include "core/ui/LotteryPickers.h"

// The virtual lottery picker: row 0 "(Select virtual lottery from this list)", chosen after
// the fill, then the name of every virtual lottery in the database's own text order (capitals
// before small letters). Filled once, when its window first shows it.
//
// A window with a message for the empty case gets it shown when the user opens a picker that
// holds no virtual lottery, and is closed then: there is nothing it could act on.
class popSelVLLottery : public PickerComboBox
{
public:
    using PickerComboBox::PickerComboBox;

    static QString Placeholder() { return QStringLiteral("(Select virtual lottery from this list)"); }

    void setEmptyMessage(const QString &message) { m_emptyMessage = message; }
    // True while a virtual lottery is chosen (not row 0).
    bool hasChoice() const;

    void showPopup() override;

protected:
    void Event_Open() override;

private:
    QString m_emptyMessage;
};
