/*
 * Calls Register on each window class in turn; a window added to this group needs its header above
 * and its call in the function.
 */
#include "info/ui/InfoWindows.h"

#include "info/ui/frmCalendar.h"
#include "info/ui/frmCheckIO.h"
#include "info/ui/frmCheckNetwork.h"
#include "info/ui/frmClipboard.h"
#include "info/ui/frmPOC.h"
#include "info/ui/frmProofread.h"
#include "info/ui/frmUpdate.h"
#include "info/ui/frmViewer.h"

void RegisterInfoWindows()
{
    frmUpdate::Register();
    frmCheckNetwork::Register();
    frmViewer::Register();
    frmProofread::Register();
    frmCheckIO::Register();
    frmPOC::Register();
    frmClipboard::Register();
    frmCalendar::Register();
}
