// Quillmere stand-in engine: packages, the outermost objects.
#pragma once

#include "UObject/Object.h"

// A package: "/Script/<Module>" holds the reflected types of a module.
class UPackage : public UObject
{
	DECLARE_CLASS_INTRINSIC(UPackage, UObject)

public:
	EPackageFlags GetPackageFlags() const { return PackageFlags; }
	bool HasAnyPackageFlags(EPackageFlags Flags) const { return (PackageFlags & Flags) != PKG_None; }

private:
	friend struct UECodeGen_Private::FBuilder;

	EPackageFlags PackageFlags = PKG_None;
};

// "/Engine/Transient": the outer of objects made without one.
UPackage* GetTransientPackage();
