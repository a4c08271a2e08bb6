#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

// What every fuzz target shares. A finding is a crash, a sanitizer report, a
// leak or a timeout; the messages a bad file earns are no finding, so Qt's
// warnings and the program's own message boxes are kept quiet.

// LLVMFuzzerInitialize, the same for every target (FuzzSupport.cpp): one
// offscreen application for the whole run, the messages quiet, and a private
// folder whose "skin/" holds the small pictures that the seed skins name
// ("a.png", "b.png", "c.png", "pre.png"), as a skin's resource folder.

// A path inside this run's own folder, which is removed when the run ends.
QString FuzzPath(const char *relative);

// The input as bytes (no copy: valid during the call only).
QByteArray InputBytes(const uint8_t *data, size_t size);

// Writes the input into a file, making its folder.
void WriteInput(const QString &fileName, const uint8_t *data, size_t size);

// Removes a folder of the private folder with everything in it.
void RemoveFolder(const QString &folder);
