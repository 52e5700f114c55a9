#include "update/CurlLibrary.h"

#include <dlfcn.h>

namespace seismoterra {
namespace {

// The library by its soname, found where the system keeps its libraries (never a path from
// the environment of the update); the package depends on it.
constexpr const char* kCurlSoname = "libcurl.so.4";

template <typename Function>
bool Resolve(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(library, name));
  return function != nullptr;
}

const CurlLibrary* Load() {
  void* library = dlopen(kCurlSoname, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) return nullptr;
  static CurlLibrary curl;
  decltype(&curl_global_init) globalInit = nullptr;
  const bool complete = Resolve(library, "curl_global_init", globalInit) &&
                        Resolve(library, "curl_easy_init", curl.EasyInit) &&
                        Resolve(library, "curl_easy_setopt", curl.EasySetopt) &&
                        Resolve(library, "curl_easy_getinfo", curl.EasyGetinfo) &&
                        Resolve(library, "curl_easy_cleanup", curl.EasyCleanup) &&
                        Resolve(library, "curl_multi_init", curl.MultiInit) &&
                        Resolve(library, "curl_multi_add_handle", curl.MultiAddHandle) &&
                        Resolve(library, "curl_multi_remove_handle", curl.MultiRemoveHandle) &&
                        Resolve(library, "curl_multi_perform", curl.MultiPerform) &&
                        Resolve(library, "curl_multi_poll", curl.MultiPoll) &&
                        Resolve(library, "curl_multi_info_read", curl.MultiInfoRead) &&
                        Resolve(library, "curl_multi_cleanup", curl.MultiCleanup) &&
                        Resolve(library, "curl_slist_append", curl.SlistAppend) &&
                        Resolve(library, "curl_slist_free_all", curl.SlistFreeAll);
  // The library stays loaded for the rest of the run, as libcurl asks after its global set-up.
  if (!complete || globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) return nullptr;
  return &curl;
}

}  // namespace

const CurlLibrary* Curl() {
  static const CurlLibrary* const loaded = Load();
  return loaded;
}

}  // namespace seismoterra
