/*
 * Ends the program through a replaceable handler held in a function-local static, or through the
 * application's exit when none is set.
 */
#include "Shutdown.h"

#include <QCoreApplication>

namespace core
{

namespace
{

std::function<void(int)>& handler()
{
    static std::function<void(int)> current;
    return current;
}

} // namespace

void EndProgram(int exitCode)
{
    if (handler())
        handler()(exitCode);
    else
        QCoreApplication::exit(exitCode);
}

void setEndProgramHandler(std::function<void(int)> handler_)
{
    handler() = std::move(handler_);
}

} // namespace core
