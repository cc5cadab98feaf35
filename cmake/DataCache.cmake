# The folder scripts/setup keeps what it fetches in, outside the repository:
# $XDG_CACHE_HOME/kavrin, else ~/.cache/kavrin. KAVRIN_CACHE_DIR ("" when neither is set).
if(DEFINED ENV{XDG_CACHE_HOME} AND NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
  set(KAVRIN_CACHE_DIR "$ENV{XDG_CACHE_HOME}/kavrin")
elseif(DEFINED ENV{HOME} AND NOT "$ENV{HOME}" STREQUAL "")
  set(KAVRIN_CACHE_DIR "$ENV{HOME}/.cache/kavrin")
else()
  set(KAVRIN_CACHE_DIR "")
endif()
