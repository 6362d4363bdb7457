# Reads a Wayland client's protocol log (WAYLAND_DEBUG=client) and checks
# that each toplevel's last size hints matched its last window geometry:
# a fixed-size window asks for exactly the size it shows. Each toplevel is
# judged when it is destroyed (the numbers of destroyed objects come back
# for new ones) or at the end; the exit status is 1 when one differed.
function judge(t,   s) {
  s = surface[t]
  if (s == "" || !(s in geom) || !(t in mx)) return
  printf "%s: geometry %s, min %s, max %s\n", t, geom[s], mn[t], mx[t]
  if (mx[t] != "0, 0" && (mx[t] != geom[s] || mn[t] != geom[s])) bad = 1
  delete surface[t]
}
/-> xdg_surface@[0-9]+\.get_toplevel\(new id xdg_toplevel@/ {
  match($0, /xdg_surface@[0-9]+/); s = substr($0, RSTART, RLENGTH)
  match($0, /new id xdg_toplevel@[0-9]+/); t = substr($0, RSTART + 7, RLENGTH - 7)
  surface[t] = s; delete geom[s]; delete mn[t]; delete mx[t]
}
/-> xdg_toplevel@[0-9]+\.destroy\(/ { match($0, /xdg_toplevel@[0-9]+/); judge(substr($0, RSTART, RLENGTH)) }
/-> xdg_toplevel@[0-9]+\.set_(min|max)_size\(/ {
  match($0, /xdg_toplevel@[0-9]+/); t = substr($0, RSTART, RLENGTH)
  match($0, /\([0-9]+, [0-9]+\)/); v = substr($0, RSTART + 1, RLENGTH - 2)
  if ($0 ~ /set_min_size/) mn[t] = v; else mx[t] = v
}
/-> xdg_surface@[0-9]+\.set_window_geometry\(/ {
  match($0, /xdg_surface@[0-9]+/); s = substr($0, RSTART, RLENGTH)
  match($0, /\([0-9]+, [0-9]+, [0-9]+, [0-9]+\)/); split(substr($0, RSTART + 1, RLENGTH - 2), g, ", ")
  geom[s] = g[3] ", " g[4]
}
END { for (t in surface) judge(t); exit bad }
