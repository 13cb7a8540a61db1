# Writes the service worker with a version made of the build's files, so a new build replaces
# the browsers' offline copy. Run by the build after linking the page's program.
set(hash "")
foreach(f wildfowl.js wildfowl.wasm wildfowl.data index.html page.js)
  file(MD5 "${DIR}/${f}" h)
  string(APPEND hash "${h}")
endforeach()
string(MD5 WF_WEB_VERSION "${hash}")
string(SUBSTRING "${WF_WEB_VERSION}" 0 12 WF_WEB_VERSION)
configure_file("${SRC}/sw.js" "${DIR}/sw.js" @ONLY)
