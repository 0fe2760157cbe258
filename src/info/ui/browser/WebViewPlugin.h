#pragma once

#include <QtPlugin>

#include <functional>

class QUrl;
class QWidget;

// The web view of the browser window comes from a plugin that the window loads the first
// time it opens (WebViewLoader): Qt WebEngine is large to load, and a program that linked it
// would pay for it at every start, before the splash window shows. The plugin depends on Qt
// alone, so it needs nothing from the program that loads it.
class WebViewPlugin
{
public:
    virtual ~WebViewPlugin() = default;

    // A web view under `parent` that follows a page's links and redirects only to the
    // addresses `accept` allows.
    virtual QWidget *createView(QWidget *parent, std::function<bool(const QUrl &)> accept) = 0;
    // Loads `address` into a view made by createView.
    virtual void load(QWidget *view, const QUrl &address) = 0;
};

#define WebViewPlugin_iid "org.quorvane.WebViewPlugin/1"
Q_DECLARE_INTERFACE(WebViewPlugin, WebViewPlugin_iid)
