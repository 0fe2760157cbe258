#pragma once

#include <QComboBox>

// A pop-up menu of the 46 colour names, in table order, so that an item's index is the
// colour's index. It fills itself when it is built and selects nothing: the window that owns
// it sets the selection afterwards, and reads the chosen name from currentText().
class popCol : public QComboBox
{
    Q_OBJECT

public:
    explicit popCol(QWidget *parent = nullptr);

    // Replaces all items with the 46 names and leaves no item selected; raises no change.
    void refill();
};
