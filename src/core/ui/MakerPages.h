#pragma once

#include <QStringView>

// Opens the maker's web page `path` ("/QV/faqs.html") in the system's browser while the
// maker's web site has a real host. Otherwise nothing is opened on a placeholder address: the
// user gets what this copy has on the topic instead (WebTopics), our own help page in the help
// viewer or a plain word that there is none.
void OpenMakerPage(QStringView path);
