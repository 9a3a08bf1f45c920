/*
 * Registers six core windows by their InstanceName, so the window registry can create each one on
 * demand when it is asked for under that name.
 */
#include "CoreWindows.h"

#include "Windows.h"
#include "frmChangPass.h"
#include "frmLogin.h"
#include "frmPageHeader.h"
#include "frmScreenSaver.h"
#include "frmSplash.h"
#include "frmZMDI.h"

namespace core
{

namespace
{

// The factory ignores the WindowInstance it is passed and builds a new W with its default
// constructor each time it is called.
template <class W> void registerAs(const QString& name)
{
    registerWindow(name, [](WindowInstance&) { return new W; });
}

} // namespace

void registerCoreWindows()
{
    registerAs<frmSplash>(frmSplash::InstanceName);
    registerAs<frmZMDI>(frmZMDI::InstanceName);
    registerAs<frmLogin>(frmLogin::InstanceName);
    registerAs<frmScreenSaver>(frmScreenSaver::InstanceName);
    registerAs<frmChangPass>(frmChangPass::InstanceName);
    registerAs<frmPageHeader>(frmPageHeader::InstanceName);
}

} // namespace core
