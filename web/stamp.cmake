# Writes the page's files that carry the build: the service worker and the page with a version
# made of the build's files (so a new build replaces the browsers' offline copy), the page also
# with the download's sizes for its progress. Run by the build after linking the page's program.
set(hash "")
foreach(f "${DIR}/wildfowl.js" "${DIR}/wildfowl.wasm" "${DIR}/wildfowl.data" "${DIR}/page.js"
          "${DIR}/manifest.webmanifest" "${SRC}/index.html" "${SRC}/sw.js")
  file(MD5 "${f}" h)
  string(APPEND hash "${h}")
endforeach()
string(MD5 WF_WEB_VERSION "${hash}")
string(SUBSTRING "${WF_WEB_VERSION}" 0 12 WF_WEB_VERSION)
file(SIZE "${DIR}/wildfowl.wasm" WF_WASM_BYTES)
file(SIZE "${DIR}/wildfowl.data" WF_DATA_BYTES)
configure_file("${SRC}/sw.js" "${DIR}/sw.js" @ONLY)
configure_file("${SRC}/index.html" "${DIR}/index.html" @ONLY)
