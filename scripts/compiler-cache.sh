# Sourced by the build scripts, after $root is set. Compiles through ccache
# when it is installed, its cache in the user's cache folder: a file
# compiled once is not compiled again by another build tree or another
# checkout. Paths inside the checkout are hashed relative to it, so a fresh
# clone elsewhere finds what this one compiled.
cache_args=()
if command -v ccache >/dev/null 2>&1; then
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}"
  export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
  # Qt's test library names the checkout's absolute folders in every test
  # program's command line, for QFINDTESTDATA alone, which no test uses;
  # hashed, they would make each clone compile every GUI test again.
  export CCACHE_IGNOREOPTIONS="${CCACHE_IGNOREOPTIONS:+$CCACHE_IGNOREOPTIONS }-DQT_TESTCASE_BUILDDIR=* -DQT_TESTCASE_SOURCEDIR=*"
  cache_args=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
