#pragma once

#include "wheels/WheelGuarantee.h"

#include <optional>

class QWidget;

// Runs WheelGuarantee::CheckLines on a worker, so a wheel of millions of draws never holds the
// window. A check that lasts more than a moment shows its progress in a box whose Cancel (or
// Escape) stops it. nullopt when the user stopped it; what the check threw is thrown here.
std::optional<WheelGuarantee::Result> CheckGuaranteeWithProgress(QWidget *parent, const QStringList &lines,
                                                                 int v, int t, int m);
