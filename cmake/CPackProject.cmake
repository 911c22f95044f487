# Read by cpack as it starts (CPACK_PROJECT_CONFIG_FILE). cpack stamps the
# package's archives with SOURCE_DATE_EPOCH when it is set, and with the time
# of packing otherwise; the release's time makes two packagings of one
# commit the same bytes.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  set(ENV{SOURCE_DATE_EPOCH} ${CPACK_NUMBRIO_RELEASE_EPOCH})
endif()
