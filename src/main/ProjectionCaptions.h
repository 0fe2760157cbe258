#pragma once

#include <QStringList>

// The captions of the "Projection Parameters" page's pop-up items and filter switches, by
// index, for the texts that name a run's parameters outside the page (the printed
// parameter sheet).
namespace ProjectionCaptions {

const QStringList &Engines();       // popEngine
const QStringList &AnalysisTypes(); // popAnalysisType
const QStringList &Assertions();    // chkAssertion(0..6)
const QStringList &Rejections();    // chkFilters(0..13)
const QStringList &Deviations();    // radNLD(0..2)
const QStringList &Limitations();   // chkLimiters(0..9)

} // namespace ProjectionCaptions
