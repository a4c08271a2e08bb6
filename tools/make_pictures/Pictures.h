#pragma once

#include <QDir>
#include <functional>

// The program's default pictures are drawn by code, so that every picture in
// resources/Resource can be made again. Each picture set registers itself:
//
//     static PictureSet toolbar("toolbar icons", [](const QDir &resource) { ... });
//
// and `tavrelle-make-pictures RESOURCE_DIR` writes them all.
struct PictureSet
{
    using Maker = std::function<void(const QDir &resourceDir)>;
    PictureSet(const char *name, Maker maker);
};
