# Sourced: a minimal Debian system of one suite, bootstrapped once from the mirror this machine's
# apt uses and kept as a tarball, for the scripts that unpack it afresh for every run.
#
#   minimal_system <suite> <cache-dir>   prints the tarball's path, bootstrapping it if missing;
#                                        on failure it prints why on stderr and returns 1.
# The caller holds the cache folder's lock.

# The first Debian mirror among this machine's apt sources, in either format.
host_mirror() {
  {
    sed -n 's/^URIs:[[:space:]]*//p' /etc/apt/sources.list.d/*.sources 2>/dev/null | tr ' ' '\n'
    awk '$1 == "deb" {
           for (i = 2; i <= NF; i++) if ($i !~ /^\[/ && $i !~ /\]$/) { print $i; break }
         }' /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null
  } | grep -E '^https?://.*/debian/?$' | head -n 1
}

minimal_system() {
  local suite=$1 cache=$2 mirror boot
  local pristine=$cache/$suite-minbase.tar
  if [ ! -f "$pristine" ]; then
    mirror=$(host_mirror)
    [ -n "$mirror" ] || { echo "no Debian mirror in /etc/apt's sources" >&2; return 1; }
    rm -rf --one-file-system "$cache"/boot.*
    boot=$(mktemp -d "$cache/boot.XXXXXX") || return 1
    echo "bootstrapping $suite from $mirror into $cache" >&2
    if ! debootstrap --variant=minbase "$suite" "$boot" "$mirror" >"$cache/debootstrap.log" 2>&1; then
      tail -n 20 "$cache/debootstrap.log" >&2
      echo "debootstrap of $suite failed" >&2
      return 1
    fi
    # The tarball appears under its name only when it is whole.
    tar -C "$boot" -cf "$pristine.part" . && mv "$pristine.part" "$pristine" || return 1
    rm -rf --one-file-system "$boot"
  fi
  echo "$pristine"
}
