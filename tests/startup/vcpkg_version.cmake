# Fails unless the vcpkg manifest carries the project's version, the one --version prints.
#   cmake -DMANIFEST=<vcpkg.json> -DVERSION=<project version> -P vcpkg_version.cmake
file(READ ${MANIFEST} manifest)
string(JSON version ERROR_VARIABLE error GET "${manifest}" version)
if(error)
  message(FATAL_ERROR "${MANIFEST} has no \"version\": ${error}")
endif()
if(NOT version STREQUAL VERSION)
  message(FATAL_ERROR "${MANIFEST} says version ${version}, project() says ${VERSION}: "
                      "set the manifest's to the project's")
endif()
message(STATUS "${MANIFEST} carries the project's version, ${VERSION}.")
