#include "analysis/ui/frmVistrel.h"

#include "core/ui/popCol.h"

// The chart drawing, the chart settings and the output commands of the pages. For now the
// window opens with the default chart colours chosen; the charts and outputs plug in here.

void frmVistrel::connectOutputs() {}

void frmVistrel::ReadVistrelPref()
{
    const int rows[6] = {1, 33, 1, 14, 1, 12};
    for (size_t i = 0; i < popColor.size(); ++i)
        popColor[i]->setCurrentIndex(rows[i]);
}

void frmVistrel::DrawChart() {}
