# Sourced by the tests that validate the AppStream metadata: sets appstream_overrides to the
# options that appstreamcli validate needs here.
#
# AppStream 1.0 (Debian 13) warns when a component names no homepage (url-homepage-missing). The
# programs have none, and an invented address would send a school nowhere, so that one tag is
# taken as information; every other remark still counts. AppStream 0.16 (Debian 12) has no such
# check and refuses to override a tag it does not know.
appstream_overrides=()
appstream_major=$(appstreamcli --version | sed -n 's/^AppStream version: *\([0-9][0-9]*\)\..*/\1/p')
if [ -z "$appstream_major" ]; then
  echo "appstreamcli --version says: $(appstreamcli --version 2>&1)" >&2
  exit 1
fi
[ "$appstream_major" -ge 1 ] && appstream_overrides=(--override=url-homepage-missing=info)
