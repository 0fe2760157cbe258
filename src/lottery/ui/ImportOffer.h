#pragma once

#include <QString>

// Where drawings would come from the data service but this copy has none: `message` says so
// and how else drawings get in, and the user may open the import window. True when they chose
// to; the caller opens it ("frmImport") once the lottery it should show is the main window's.
bool OfferImportWindow(const QString &message);
