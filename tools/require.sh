# Sourced by the project's scripts, run from the top of the sources, so that a missing tool stops them with
# one line that names it and the Debian package that brings it, and a non-zero exit status; and so that
# they run the project's Python modules one way.
#   require TOOL:PACKAGE...   each TOOL must be a command on PATH
#   missing TOOL PACKAGE      reports TOOL missing and exits
#   npm_install FOLDER PACKAGE@VERSION...
#                             installs the pinned npm packages into FOLDER (the diagrams' renderer,
#                             a maintainer's tool), trusting the system's certificates
#   python_module NAME ARGS...
#                             runs python/memento's module memento.NAME with Debian's python3, whose
#                             modules Debian's python3-* packages install, writing no bytecode here

missing() {
  echo "$0: $1 not found (apt-get install $2)" >&2
  exit 127
}

require() {
  local tool
  for tool in "$@"; do
    command -v "${tool%%:*}" >/dev/null || missing "${tool%%:*}" "${tool#*:}"
  done
}

python_module() {
  PYTHONPATH="$PWD/python" PYTHONDONTWRITEBYTECODE=1 /usr/bin/python3 -B -m "memento.$1" "${@:2}"
}

npm_install() {
  require npm:npm
  # The system's certificates, which a workplace's own authority may be among.
  if [ -z "${npm_config_cafile:-}" ] && [ -f /etc/ssl/certs/ca-certificates.crt ]; then
    export npm_config_cafile=/etc/ssl/certs/ca-certificates.crt
  fi
  npm install --no-save --no-audit --no-fund --omit=optional --prefix "$1" "${@:2}" >/dev/null
}
