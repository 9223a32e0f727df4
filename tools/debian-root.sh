# Sourced by tools/fresh-debian and tools/porter-debian, which set $here (the
# project), $root (where the tree goes) and a function say, and may set
# $release (default bookworm: trixie for Debian 13). It gives them:
#
#   debian_root [MMDEBSTRAP_OPTION...]  makes a minbase $release root at $root
#                                      from this machine's apt sources, clones
#                                      the project's committed main into it and
#                                      mounts /dev and /proc there
#   commands                           the README's two commands, as they stand
#   inside COMMAND                     runs COMMAND as root in the clone
#   cleanup                            steps run at exit, newest first

cleanup=()
trap 'for step in "${cleanup[@]}"; do eval "$step" || true; done' EXIT

debian_root() {
  local release=${release:-bookworm} this sources=() file uri suite component
  # shellcheck disable=SC1091
  this=$(. /etc/os-release && echo "$VERSION_CODENAME")
  if [ "$release" = "$this" ]; then
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
      [ -s "$file" ] && sources+=("$file")
    done
  else
    # Another release from the same mirrors: each suite this machine uses,
    # with its release's name replaced (bookworm-security: trixie-security).
    while read -r uri suite component; do
      sources+=("deb $uri $release${suite#"$this"} $component")
    done < <(apt-cache policy | sort -u |
               sed -n "s#^ *[0-9]* \([a-z+]*://[^ ]*\) \(${this}[^/ ]*\)/\([^ ]*\) [^ ]* Packages\$#\1 \2 \3#p")
    [ "${#sources[@]}" -gt 0 ] || { say "apt-cache policy shows no $this suite to take the mirrors from"; exit 1; }
  fi
  say "making a minbase $release root in $root"
  mmdebstrap --quiet --variant=minbase "$@" --aptopt='Acquire::Check-Valid-Until "false"' \
    "$release" "$root" "${sources[@]}"
  git clone --quiet "$here" "$root/root/fltoint"

  mapfile -t commands < <(sed -n 's/^\(Build and run the probe\|Build and run every test\): `\(.*\)`$/\2/p' \
    "$root/root/fltoint/README.md")
  [ "${#commands[@]}" -eq 2 ] || { say "the README's two commands not found"; exit 1; }

  mount --rbind /dev "$root/dev"
  mount --make-rslave "$root/dev"
  mount -t proc proc "$root/proc"
  cleanup=("umount $root/proc" "umount -R $root/dev" "${cleanup[@]}")
  cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
}

inside() {
  say "# $1"
  chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin TERM=dumb \
    /bin/bash -c "cd /root/fltoint && $1"
}
