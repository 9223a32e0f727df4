# Sourced by tools/fresh-debian and tools/porter-debian, which set $here (the
# project), $root (where the tree goes) and a function say. It gives them:
#
#   debian_root [MMDEBSTRAP_OPTION...]  makes a minbase bookworm root at $root
#                                      from this machine's apt sources, clones
#                                      the project's committed main into it and
#                                      mounts /dev and /proc there
#   commands                           the README's two commands, as they stand
#   inside COMMAND                     runs COMMAND as root in the clone
#   cleanup                            steps run at exit, newest first

cleanup=()
trap 'for step in "${cleanup[@]}"; do eval "$step" || true; done' EXIT

debian_root() {
  local sources=() file
  for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
    [ -s "$file" ] && sources+=("$file")
  done
  say "making a minbase bookworm root in $root"
  mmdebstrap --quiet --variant=minbase "$@" --aptopt='Acquire::Check-Valid-Until "false"' \
    bookworm "$root" "${sources[@]}"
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
