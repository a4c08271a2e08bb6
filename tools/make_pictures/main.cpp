/*
 * Gathers picture sets as they construct themselves, then main draws each registered set into the
 * resource folder given on the command line.
 */
#include "Pictures.h"

#include <QGuiApplication>
#include <cstdio>
#include <utility>
#include <vector>

namespace {

std::vector<std::pair<const char *, PictureSet::Maker>> &Registry()
{
    // A function-local static is created on its first call, so sets in other files can register
    // safely whatever the static initialisation order.
    static std::vector<std::pair<const char *, PictureSet::Maker>> sets;
    return sets;
}

} // namespace

PictureSet::PictureSet(const char *name, Maker maker)
{
    Registry().emplace_back(name, std::move(maker));
}

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: tavrelle-make-pictures RESOURCE_DIR\n", stderr);
        return 2;
    }
    const QDir resource(QString::fromLocal8Bit(argv[1]));
    for (const auto &[name, maker] : Registry()) {
        std::printf("drawing %s\n", name);
        maker(resource);
    }
    return 0;
}
