// libcurl, loaded when the first transfer starts instead of with the program: it and the
// libraries it brings (TLS, Kerberos, LDAP, SSH, IDN, ... some thirty) took about a tenth of
// the program's start-up, and most runs never transfer anything.
#pragma once

#include <curl/curl.h>

namespace seismoterra {

// The functions of libcurl that the transfers call.
struct CurlLibrary {
  decltype(&curl_easy_init) EasyInit = nullptr;
  decltype(&curl_easy_setopt) EasySetopt = nullptr;
  decltype(&curl_easy_getinfo) EasyGetinfo = nullptr;
  decltype(&curl_easy_cleanup) EasyCleanup = nullptr;
  decltype(&curl_multi_init) MultiInit = nullptr;
  decltype(&curl_multi_add_handle) MultiAddHandle = nullptr;
  decltype(&curl_multi_remove_handle) MultiRemoveHandle = nullptr;
  decltype(&curl_multi_perform) MultiPerform = nullptr;
  decltype(&curl_multi_poll) MultiPoll = nullptr;
  decltype(&curl_multi_info_read) MultiInfoRead = nullptr;
  decltype(&curl_multi_cleanup) MultiCleanup = nullptr;
  decltype(&curl_slist_append) SlistAppend = nullptr;
  decltype(&curl_slist_free_all) SlistFreeAll = nullptr;
};

// libcurl loaded and initialised once for the whole program (thread-safe); nullptr when it
// cannot be loaded or lacks a function, in which case no transfer can run.
const CurlLibrary* Curl();

}  // namespace seismoterra
