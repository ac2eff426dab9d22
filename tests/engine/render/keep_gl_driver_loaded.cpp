// Mesa's software rasteriser keeps JIT bookkeeping in its own globals until
// the process ends. When the driver is unloaded with the last GL context,
// those blocks lose their last reference and the leak checker of sanitizer
// builds reports them as ours. Keeping the driver loaded for the whole test
// run leaves them reachable.

#include <dlfcn.h>

#include <initializer_list>

namespace {

[[maybe_unused]] const bool kDriverKept = [] {
    for (const char* path :
         {"/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "/usr/lib/aarch64-linux-gnu/dri/swrast_dri.so",
          "/usr/lib64/dri/swrast_dri.so", "/usr/lib/dri/swrast_dri.so"}) {
        if (dlopen(path, RTLD_NOW | RTLD_NODELETE)) return true;
    }
    return false;
}();

}  // namespace
