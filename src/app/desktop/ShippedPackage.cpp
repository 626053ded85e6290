/*
 * Tries to open the app's packages ahead of the mount and turns a failure, whether returned as
 * text or thrown, into one Error that ends with what `--app` takes.
 */
#include "app/desktop/ShippedPackage.h"

#include "engine/Vocabulary.h"
#include "engine/base/Text.h"
#include "packagefs/mount/vfsInit.h"
#include "packagefs/streams/StreamPool.h"

namespace ShippedPackage {

void Check() {
    try {
        Tessel::Packages packages;
        const std::string whyNone = Tessel::vfsInit::OpenAppPackages(packages, false);
        // Thrown inside the try, so the handler below adds the `--app` hint to this reason as
        // well.
        if (!whyNone.empty()) throw Error(whyNone);
    } catch (const std::exception& error) {
        throw Error(Format("{0}; {1}", error.what(), kWhatAppTakes));
    }
    // The mount opens them afresh.
    Tessel::StreamPool::Instance().Release(false);
}

}  // namespace ShippedPackage
