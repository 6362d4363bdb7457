#!/bin/sh
# Runs a command as a client of a Weston compositor of its own: Weston draws
# into a window of a virtual X server (its X11 backend), so that xdotool's
# input to that server reaches the Wayland clients, and ImageMagick's import
# takes pictures of them. Afterwards it checks, from the client's protocol
# log, that the size hints the clients sent the compositor agreed with their
# window geometry in every commit.
#   with-weston.sh COMMAND [ARGS...]
set -u
if [ -z "${BW_WESTON_INSIDE:-}" ]; then
  for tool in weston Xvfb xdotool import; do
    command -v "$tool" >/dev/null 2>&1 || { echo "with-weston.sh: $tool is needed" >&2; exit 1; }
  done
  BW_WESTON_INSIDE=1 exec sh "$(dirname "$0")/with-display.sh" --screen 1280x800 sh "$0" "$@"
fi

work=$(mktemp -d)
trap 'kill "$weston" 2>/dev/null; wait "$weston" 2>/dev/null; rm -rf "$work"' EXIT
chmod 700 "$work"
cat > "$work/weston.ini" <<'INI'
[core]
idle-time=0
[shell]
panel-position=none
animation=none
close-animation=none
startup-animation=none
focus-animation=none
[input-method]
path=/bin/true
INI
socket="bw-wayland-$$"
XDG_RUNTIME_DIR="$work" weston --backend=x11-backend.so --use-pixman --socket="$socket" --width=1280 \
  --height=800 --config="$work/weston.ini" >"$work/weston.log" 2>&1 &
weston=$!
for _ in $(seq 100); do
  [ -S "$work/$socket" ] && break
  sleep 0.1
done
if [ ! -S "$work/$socket" ]; then
  echo "with-weston.sh: Weston did not start" >&2
  cat "$work/weston.log" >&2
  exit 1
fi

# The client's side of the protocol goes to a file the client may read too
# (BW_WAYLAND_LOG), to see what reached it.
XDG_RUNTIME_DIR="$work" WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client \
  BW_WAYLAND_LOG="$work/client.log" "$@" 2>"$work/client.log"
status=$?
grep -v '^\[' "$work/client.log" >&2
if grep -E 'error|does not match' "$work/weston.log" >&2; then status=1; fi

# Each toplevel's size hints against its window geometry, as the compositor
# takes them: both are double-buffered, applied together by a commit of the
# surface. In every commit the geometry lies within [min, max], unless it is
# the size the compositor itself gave (maximised, full screen); the last
# committed state, judged when the toplevel is destroyed (the numbers of
# destroyed objects come back for new ones) or at the end, has min == max ==
# geometry.
awk '
  function size(v, i,   a) { split(v, a, ", "); return a[i] + 0 }
  function within(g, lo, hi,   i) {
    for (i = 1; i <= 2; ++i)
      if (size(g, i) < size(lo, i) || (size(hi, i) > 0 && size(g, i) > size(hi, i))) return 0
    return 1 }
  function judge(t,   s) {
    s = surface[t]
    if (s == "" || !(s in geom) || !(t in mx)) return
    printf "%s: geometry %s, min %s, max %s, %d commits\n", t, geom[s], mn[t], mx[t], commits[t]
    if (mx[t] != "0, 0" && (mx[t] != geom[s] || mn[t] != geom[s])) bad = 1
    delete surface[t]
  }
  function commit(t,   s) {
    s = surface[t]
    if (s in pgeom) geom[s] = pgeom[s]
    if (t in pmn) mn[t] = pmn[t]
    if (t in pmx) mx[t] = pmx[t]
    delete pgeom[s]; delete pmn[t]; delete pmx[t]
    if (!(s in geom) || !(t in mx)) return
    ++commits[t]
    acked = ack[s]; ack[s] = 0
    if (within(geom[s], mn[t], mx[t]) || geom[s] == given[t]) { late[t] = 0; return }
    # Qt answers a configure with a size of its own rounding under a scale
    # factor and may commit it before the program hears of it: the
    # program asks for its own size in the very next commit.
    if (acked && !late[t]) { late[t] = 1; return }
    bad = 1
    if (++outside[t] <= 5) printf "%s: commit %d: geometry %s outside min %s, max %s\n", t, commits[t], geom[s], mn[t], mx[t]
  }
  /-> xdg_wm_base@[0-9]+\.get_xdg_surface\(new id xdg_surface@/ {
    match($0, /xdg_surface@[0-9]+/); s = substr($0, RSTART, RLENGTH)
    match($0, /wl_surface@[0-9]+/); wl[s] = substr($0, RSTART, RLENGTH) }
  /-> xdg_surface@[0-9]+\.get_toplevel\(new id xdg_toplevel@/ {
    match($0, /xdg_surface@[0-9]+/); s = substr($0, RSTART, RLENGTH)
    match($0, /new id xdg_toplevel@[0-9]+/); t = substr($0, RSTART + 7, RLENGTH - 7)
    surface[t] = s; toplevel[wl[s]] = t
    delete geom[s]; delete pgeom[s]; delete mn[t]; delete mx[t]; delete pmn[t]; delete pmx[t]
    delete given[t]; commits[t] = 0; outside[t] = 0; late[t] = 0; ack[s] = 0 }
  /-> xdg_toplevel@[0-9]+\.destroy\(/ { match($0, /xdg_toplevel@[0-9]+/); judge(substr($0, RSTART, RLENGTH)) }
  /-> xdg_toplevel@[0-9]+\.set_(min|max)_size\(/ {
    match($0, /xdg_toplevel@[0-9]+/); t = substr($0, RSTART, RLENGTH)
    match($0, /\([0-9]+, [0-9]+\)/); v = substr($0, RSTART + 1, RLENGTH - 2)
    if ($0 ~ /set_min_size/) pmn[t] = v; else pmx[t] = v }
  /-> xdg_surface@[0-9]+\.set_window_geometry\(/ {
    match($0, /xdg_surface@[0-9]+/); s = substr($0, RSTART, RLENGTH)
    match($0, /\([0-9]+, [0-9]+, [0-9]+, [0-9]+\)/); split(substr($0, RSTART + 1, RLENGTH - 2), g, ", ")
    pgeom[s] = g[3] ", " g[4] }
  / xdg_toplevel@[0-9]+\.configure\(/ && !/->/ {
    match($0, /xdg_toplevel@[0-9]+/); t = substr($0, RSTART, RLENGTH)
    match($0, /\([0-9]+, [0-9]+,/); v = substr($0, RSTART + 1, RLENGTH - 2)
    given[t] = v }
  /-> xdg_surface@[0-9]+\.ack_configure\(/ { match($0, /xdg_surface@[0-9]+/); ack[substr($0, RSTART, RLENGTH)] = 1 }
  /-> wl_surface@[0-9]+\.commit\(/ {
    match($0, /wl_surface@[0-9]+/); w = substr($0, RSTART, RLENGTH)
    if ((w in toplevel) && surface[toplevel[w]] != "") commit(toplevel[w]) }
  END { for (t in surface) judge(t); exit bad }' "$work/client.log" ||
  { echo "with-weston.sh: size hints differ from the window geometry" >&2; status=1; }
exit $status
