# Sourced by tools/fresh-debian and tools/porter-debian, which set $here (the
# project), $root (where the tree goes), $release (a Debian codename) and a
# function say. It gives them:
#
#   debian_root [MMDEBSTRAP_OPTION...]  makes a minbase root of $release at
#                                      $root from this machine's package
#                                      mirrors, clones the repository it runs
#                                      from at its committed HEAD (the branch
#                                      checked out there, not main) into it
#                                      and mounts /dev and /proc
#   commands                           the README's two commands, as they stand
#   inside COMMAND                     runs COMMAND as root in the clone
#   cleanup                            steps run at exit, newest first (the
#                                      first: ending what the root left running)

cleanup=()
trap 'for step in "${cleanup[@]}"; do eval "$step" || true; done' EXIT
# Stopped, it still unmounts and removes what it made.
trap 'exit 143' TERM INT HUP

# This machine's release, the default for a new root.
this_release() { . /etc/os-release && echo "${VERSION_CODENAME:-}"; }

# The mirrors of this machine's apt sources, for another release: each
# archive's URI with that release's suite (and its -updates and security
# suites where this machine has those).
mirrors() {
  local files=() file uris uri
  for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
    [ -s "$file" ] && files+=("$file")
  done
  [ "${#files[@]}" -gt 0 ] || return 0
  uris=$(sed -n 's/^URIs: *//p; s/^deb \[[^]]*\] \([^ ]*\) .*/\1/p; s/^deb \([^[ ][^ ]*\) .*/\1/p' "${files[@]}" |
    tr ' ' '\n' | sort -u)
  for uri in $uris; do
    case "$uri" in
      *-security*) echo "deb $uri $release-security main" ;;
      *) echo "deb $uri $release main"; echo "deb $uri $release-updates main" ;;
    esac
  done
}

debian_root() {
  say "making a minbase $release root in $root"
  local sources=()
  mapfile -t sources < <(mirrors)
  [ "${#sources[@]}" -gt 0 ] || { say "this machine has no apt sources to take the mirrors from"; exit 2; }
  local log
  log=$(mktemp /tmp/fltoint-mmdebstrap.XXXXXX)
  cleanup=("rm -f $log" "${cleanup[@]}")
  if ! mmdebstrap --variant=minbase "$@" --aptopt='Acquire::Check-Valid-Until "false"' \
      "$release" "$root" "${sources[@]}" >"$log" 2>&1; then
    # What the mirror refused, if that is why; else mmdebstrap's own last words.
    if grep -q '^Err:' "$log"; then
      say "the package mirror does not serve all of Debian $release for this architecture; it refused:"
      grep -A1 '^Err:' "$log" | grep -v '^--$' | head -n 12 >&2
    else
      tail -n 12 "$log" >&2
    fi
    say "mmdebstrap could not make a $release root from this machine's mirrors"
    exit 2
  fi
  say "the root took $SECONDS s"
  git clone --quiet "$here" "$root/root/fltoint"
  git -C "$root/root/fltoint" checkout --quiet --detach "$(git -C "$here" rev-parse HEAD)"
  [ -z "$(git -C "$here" status --porcelain --untracked-files=no)" ] ||
    say "what is not committed in $here is not in the root"

  commands=("$(README=$root/root/fltoint/README.md "$here/tools/readme-command" build)"
            "$(README=$root/root/fltoint/README.md "$here/tools/readme-command" test)")

  mount --rbind /dev "$root/dev"
  mount --make-rslave "$root/dev"
  mount -t proc proc "$root/proc"
  cleanup=("stop_left" "umount $root/proc" "umount -R $root/dev" "${cleanup[@]}")
  cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
}

# Ends what the root's steps left running, which would hold its mounts busy:
# wine's server outlives its last program by a while.
stop_left() {
  local own pid tries
  own=$(realpath "$root")
  for tries in 1 2 3 4 5 6 7 8 9 10; do
    local left=0
    for pid in /proc/[0-9]*; do
      [ "$(readlink "$pid/root" 2>/dev/null)" = "$own" ] || continue
      kill -KILL "${pid#/proc/}" 2>/dev/null && left=1
    done
    [ "$left" -eq 1 ] || return 0
    sleep 0.5
  done
}

inside() {
  say "# $1"
  local started=$SECONDS status=0
  chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin TERM=dumb ${CI:+CI=$CI} \
    /bin/bash -c "cd /root/fltoint && $1" || status=$?
  # How long each step took, for whoever keeps CI within its time.
  say "that took $((SECONDS - started)) s"
  return $status
}
