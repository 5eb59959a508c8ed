# printing sources: target_sources(weiqi_platform PRIVATE ...)
