#pragma once

#include "contactlist/MirandaView.h"

#include <QImage>
#include <QSize>
#include <QStringList>

// The contact-list window as the plug-in draws it ("Miranda view"), for
// render --miranda and the thumbnails of contact-list skins.

struct TMirandaRenderOptions
{
    QString BuiltinImage;
    QString RosterFile; // empty: the built-in sample list
    QSize Size = TMirandaView::DesignSize();
};

// Whether render's arguments ask for the Miranda view.
bool IsMirandaRender(const QStringList &args);

// render SKIN.msf OUT.png --miranda [--roster FILE] [--size WxH] [--builtin-image FILE].
int RunMirandaRender(const QStringList &args);

// Reads the skin and draws its Miranda view into `picture`. CliSuccess, or
// the exit code after a message on stderr.
int RenderMirandaView(const char *verb,
                      const QString &fileName,
                      const TMirandaRenderOptions &options,
                      QImage &picture);
