// Build tool: writes the initial, empty data file that ships beside the programs.
#include "DataFile.h"
#include "Errors.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: mkdatafile <path>\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    QFile::remove(path);
    try {
        data::createDataFile(path, data::defaultKey());
    } catch (const platform::RuntimeError& e) {
        std::fprintf(stderr, "mkdatafile: %s\n", e.what());
        return 1;
    }
    return 0;
}
