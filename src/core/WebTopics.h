#pragma once

#include <QString>
#include <QStringView>

// The maker's web pages that menu commands open ("/QV/faqs.html#strategy"), and what this copy
// offers in their place while the maker's web site has no real host: our own help page on the
// topic, a plain word that this copy has no such page, or both.
namespace WebTopics {

struct Local
{
    QString helpPage; // relative to the help folder; empty when no page covers the topic
    QString notice;   // said first; empty when the help page says all
};

// What stands in for the maker's page `path`. A path without a topic of its own gets the
// notice that this copy has no web site.
Local LocalFor(QStringView path);

} // namespace WebTopics
